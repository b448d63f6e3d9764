#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <filesystem>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/event_player.h"
#include "platform/pointer_position.h"
#include "platform/qt_bridge.h"
#include "platform/system_clock.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

using Kind = InputEvent::Kind;

TEST(InputEvents, EveryKindParses) {
  std::vector<InputEvent> events;
  ASSERT_NO_THROW(events = ParseInputEvents(
                      "# comment\n\ndblclick 10 20\nclick 1 2 right\npress 3 4\nrelease 3 4 "
                      "middle\r\nmove 5 6\nkey Return\ntype ola mundo\nwait 50\nidle\nshot "
                      "a.png\nquit\n"));
  ASSERT_EQ(events.size(), 11u);
  EXPECT_EQ(events[0].kind, Kind::DoubleClick);
  EXPECT_EQ(events[0].y, 20);
  EXPECT_EQ(events[1].button, 3);
  EXPECT_EQ(events[3].button, 2);
  EXPECT_EQ(events[6].text, "ola mundo");
  EXPECT_EQ(events[7].number, 50);
  EXPECT_EQ(events[9].text, "a.png");
  EXPECT_EQ(events[10].kind, Kind::Quit);
  EXPECT_EQ(events[10].line, 13);
}

TEST(InputEvents, HeldKeysWheelsAndNamedShots) {
  struct Case {
    const char* line;
    Kind kind;
    std::string text, window;
    int number;
  };
  const Case cases[] = {
      {"keydown A", Kind::KeyDown, "A", "", 0},
      {"keyup Left", Kind::KeyUp, "Left", "", 0},
      {"wheel 5 6 -2", Kind::Wheel, "", "", -2},
      {"shot a.png", Kind::Shot, "a.png", "", 0},
      {"shot a b.png monitor", Kind::Shot, "a b.png", "monitor", 0},
      {"shot a.png float3", Kind::Shot, "a.png", "float3", 0},
      {"shot a.png float4", Kind::Shot, "a.png float4", "", 0},
  };
  for (const Case& c : cases) {
    std::vector<InputEvent> events;
    ASSERT_NO_THROW(events = ParseInputEvents(c.line)) << c.line;
    ASSERT_EQ(events.size(), 1u);
    const InputEvent& e = events.front();
    EXPECT_EQ(e.kind, c.kind) << c.line;
    EXPECT_EQ(e.text, c.text) << c.line;
    EXPECT_EQ(e.window, c.window) << c.line;
    EXPECT_EQ(e.number, c.number) << c.line;
  }
}

TEST(InputEvents, BadLinesNameTheirNumber) {
  for (const char* bad : {"click 1", "click 1 2 sideways", "jump 1 2", "wait -1", "key", "idle now",
                          "key NoSuchKeyName", "keydown", "keyup NoSuchKeyName", "wheel 1 2",
                          "wheel 1 2 up", "wheel 1 2 3 4"}) {
    std::string error;
    try {
      ParseInputEvents(std::string("idle\n") + bad + "\n");
    } catch (const PlatformError& e) {
      error = e.what();
    }
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// A control that keeps the input it was handed.
class Recorder : public QWidget {
 public:
  explicit Recorder(Control& parent) : QWidget(parent.impl().widget) {
    setFocusPolicy(Qt::StrongFocus);
    show();
  }
  std::vector<std::string> seen;

 protected:
  void keyPressEvent(QKeyEvent* e) override { seen.push_back("down " + Name(e)); }
  void keyReleaseEvent(QKeyEvent* e) override { seen.push_back("up " + Name(e)); }
  void wheelEvent(QWheelEvent* e) override {
    const QPoint at = e->position().toPoint();
    seen.push_back("wheel " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " " +
                   std::to_string(e->angleDelta().y()));
  }

 private:
  static std::string Name(QKeyEvent* e) { return QKeySequence(e->key()).toString().toStdString(); }
};

// A main window at (100, 100) and a floating window over part of it.
class PlayedInput : public ::testing::Test {
 protected:
  PlayedInput() : main_panel(&main), floating_panel(&floating) {
    Place(main, main_panel, 100, 100, 400, 300);
    Place(floating, floating_panel, 150, 150, 100, 100);
    main_panel.on_mouse_down = [this](const MouseEvent& e) { Note("main", e); };
    floating_panel.on_mouse_down = [this](const MouseEvent& e) { Note("floating", e); };
  }

  static void Place(TopWindow& window, Panel& panel, int x, int y, int width, int height) {
    window.SetClientSize(width, height);
    window.MoveTo(x, y);
    panel.SetBounds(0, 0, width, height);
    window.Show();
  }

  void Note(const std::string& who, const MouseEvent& e) {
    presses.push_back(who + " " + std::to_string(e.x) + " " + std::to_string(e.y));
  }

  // Plays `text` to its end (a "quit" is added).
  void Play(const std::string& text, EventPlayer::Hooks hooks = {}, Clock* played_on = nullptr) {
    std::vector<InputEvent> events;
    ASSERT_NO_THROW(events = ParseInputEvents(text + "\nquit\n"));
    bool ended = false;
    hooks.main_window = [this] { return &main; };
    hooks.quit = [&] { ended = true; };
    SystemClock clock{testing::GuiPump()};
    EventPlayer player(std::move(events), played_on ? *played_on : clock, std::move(hooks));
    player.Start();
    // Only a guard against a player that never ends.
    const uint64_t give_up = clock.Now() + 10'000;
    while (!ended && clock.Now() < give_up) clock.WaitForEvents();
    ASSERT_TRUE(ended) << "the events did not play to their end";
  }

  TopWindow main, floating;
  Panel main_panel, floating_panel;
  std::vector<std::string> presses;
};

TEST_F(PlayedInput, PointerGoesToTheFrontmostWindowWhoseShapeHoldsThePoint) {
  struct Case {
    const char* how;
    std::function<void(TopWindow& main, TopWindow& floating)> arrange;
    std::string pressed;
  };
  const Case cases[] = {
      {"floating window in front", [](TopWindow&, TopWindow&) {}, "floating 10 10"},
      {"main window raised", [](TopWindow& main, TopWindow&) { main.BringToFront(); },
       "main 60 60"},
      {"floating window hidden", [](TopWindow&, TopWindow& floating) { floating.Hide(); },
       "main 60 60"},
      {"point cut out of the floating window's shape",
       [](TopWindow&, TopWindow& floating) {
         floating.SetShape({{0, 50, 100}});
       },
       "main 60 60"},
      {"point inside the floating window's shape",
       [](TopWindow&, TopWindow& floating) {
         floating.SetShape({{0, 10, 100}});
       },
       "floating 10 10"},
  };
  for (const Case& c : cases) {
    floating.SetShape({});
    floating.Show();
    presses.clear();
    c.arrange(main, floating);
    Play("click 60 60");
    EXPECT_EQ(presses, std::vector<std::string>{c.pressed}) << c.how;
  }
  presses.clear();
  Play("click 5 5\nclick 399 299");
  EXPECT_EQ(presses, (std::vector<std::string>{"main 5 5", "main 399 299"}));
}

// Dragging moves the window under the pointer; the played move must come
// once, in the coordinates it was given.
TEST_F(PlayedInput, ADragMovesTheWindowByThePointersPath) {
  floating.Hide();
  ImageControl backdrop(&main);  // pictures follow the pointer with no button held
  backdrop.SetBounds(0, 0, 400, 300);
  backdrop.SetVisible(true);
  bool dragging = false;
  int start_x = 0, start_y = 0;
  backdrop.on_mouse_down = [&](const MouseEvent& e) {
    dragging = true;
    start_x = e.x;
    start_y = e.y;
  };
  backdrop.on_mouse_move = [&](const MouseEvent& e) {
    if (dragging) main.MoveTo(main.ScreenLeft() + e.x - start_x, main.ScreenTop() + e.y - start_y);
  };
  backdrop.on_mouse_up = [&](const MouseEvent&) { dragging = false; };
  Play("press 300 280\nmove 330 290\nwait 20\nrelease 330 290\nwait 20");
  EXPECT_EQ(main.ScreenLeft(), 130);
  EXPECT_EQ(main.ScreenTop(), 110);
}

// Played input leaves the system's pointer where it was; a script that asks
// where the pointer is must see where the input was played.
TEST_F(PlayedInput, ThePointerIsWherePlayedInputLeftIt) {
  const SystemPointerPosition pointer;
  const struct {
    const char* events;
    int x, y;
  } cases[] = {
      {"move 30 40", 30, 40},
      {"click 5 250", 5, 250},
      {"move 380 20\nwheel 70 80 1", 70, 80},
      {"move -30 500", -30, 500},
  };
  for (const auto& c : cases) {
    Play(c.events);
    EXPECT_EQ(pointer.In(main).x, c.x) << c.events;
    EXPECT_EQ(pointer.In(main).y, c.y) << c.events;
    // The floating window's client area starts 50 pixels further on.
    EXPECT_EQ(pointer.In(floating).x, c.x - 50) << c.events;
  }
}

TEST_F(PlayedInput, KeysReachTheFocusedControlOfTheFrontWindow) {
  EditLine edit(&main);
  edit.SetBounds(0, 0, 200, 30);
  edit.SetVisible(true);  // made after its window showed
  Recorder keys(main);
  keys.setGeometry(0, 40, 50, 50);
  edit.SetFocus();
  floating.Show();      // the toolkit makes it the active window
  main.BringToFront();  // which offscreen nothing undoes
  Play("type ab\nkey C");
  EXPECT_EQ(edit.Text(), "abc");

  keys.setFocus();
  Play("keydown A\nkeydown Left\nkeyup A\nwheel 10 60 2\nwheel 10 60 -1");
  EXPECT_EQ(keys.seen, (std::vector<std::string>{"down A", "down Left", "up A", "wheel 10 20 240",
                                                 "wheel 10 20 -120"}));
}

// A picture in a scroll box leaves the wheel to its box, as a real wheel's
// turn goes on to the control under one that does not take it.
TEST_F(PlayedInput, AWheelTurnAControlLeavesGoesToTheControlUnderIt) {
  Recorder box(main);
  box.setGeometry(0, 40, 100, 100);
  QWidget picture(&box);  // a plain widget leaves every turn
  picture.setGeometry(20, 20, 40, 40);
  picture.show();
  Play("wheel 30 70 -1\nwheel 10 45 2");
  EXPECT_EQ(box.seen, (std::vector<std::string>{"wheel 30 30 -120", "wheel 10 5 240"}));
}

TEST_F(PlayedInput, ShotsGrabTheNamedWindow) {
  const std::filesystem::path dir = std::filesystem::current_path();
  std::vector<std::string> reports;
  EventPlayer::Hooks hooks;
  hooks.window_named = [this](const std::string& name) -> TopWindow* {
    if (name.empty() || name == "main") return &main;
    return name == "float1" ? &floating : nullptr;
  };
  hooks.report = [&](const std::string& text) { reports.push_back(text); };
  Play("shot game.png\nshot main.png main\nshot float.png float1\nshot arcade.png arcade", hooks);
  EXPECT_EQ(QImage(QString::fromStdString(dir / "game.png")).size(), QSize(400, 300));
  EXPECT_EQ(QImage(QString::fromStdString(dir / "main.png")).size(), QSize(400, 300));
  EXPECT_EQ(QImage(QString::fromStdString(dir / "float.png")).size(), QSize(100, 100));
  EXPECT_FALSE(std::filesystem::exists(dir / "arcade.png"));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("line 4"), std::string::npos) << reports[0];
}

// On a clock that moves only on demand, a played wait moves it by its length
// while nothing runs, and a busy run is left to move it by its own waits.
TEST_F(PlayedInput, WaitsOnAManualClockPassAtOnceWhileNothingRuns) {
  ManualClock clock{testing::GuiPump()};
  bool busy = false;
  uint64_t clicked_at = 0;
  main_panel.on_mouse_down = [&](const MouseEvent&) { clicked_at = clock.Now(); };
  EventPlayer::Hooks hooks;
  hooks.busy = [&] { return busy; };
  hooks.pass_idle_time = [&] { clock.AdvanceToNextCallback(); };
  Play("wait 3600000\nclick 5 5", hooks, &clock);
  EXPECT_EQ(clicked_at, 3'600'000u);

  busy = true;  // a run that does not wait: the played wait must not end under it
  bool clicked_during_run = false;
  CallLater(100, [&] {
    clicked_during_run = clicked_at != 3'600'000u;
    busy = false;
  });
  Play("wait 5000\nclick 5 5", hooks, &clock);
  EXPECT_FALSE(clicked_during_run);
  EXPECT_EQ(clicked_at, 3'605'000u);
}

// The click queues a run rather than running it; "idle" must wait for that
// run too, not only for one already going.
TEST_F(PlayedInput, IdleWaitsForTheRunAnEventQueued) {
  bool running = false;
  main_panel.on_mouse_down = [&](const MouseEvent& e) {
    Note("main", e);
    if (e.x != 10) return;  // only the first click's run, which ends within the test
    CallLater(0, [&] {
      running = true;
      CallLater(5, [&] {
        running = false;
        presses.push_back("run over");
      });
    });
  };
  EventPlayer::Hooks hooks;
  hooks.busy = [&] { return running; };
  Play("click 10 10\nidle\nclick 20 20", hooks);
  EXPECT_EQ(presses, (std::vector<std::string>{"main 10 10", "run over", "main 20 20"}));
}

TEST_F(PlayedInput, APlayerThatIsGoneLeavesItsQueuedStepsUndone) {
  std::vector<InputEvent> events;
  ASSERT_NO_THROW(events = ParseInputEvents("click 10 10\nwait 5\nclick 10 10\n"));
  SystemClock clock{testing::GuiPump()};
  {
    EventPlayer::Hooks hooks;
    hooks.main_window = [this] { return &main; };
    EventPlayer player(std::move(events), clock, std::move(hooks));
    player.Start();
  }
  const uint64_t until = clock.Now() + 50;
  while (clock.Now() < until) {
    testing::GuiPump().Pump();
    clock.Sleep(1);
  }
  EXPECT_TRUE(presses.empty());
}

TEST_F(PlayedInput, IdleDoesNotWaitForTheIdleTimeDriver) {
  EventPlayer::Hooks hooks;
  hooks.busy = [] { return true; };  // the driver's work keeps a run going for ever
  hooks.idle_driver_working = [] { return true; };
  Play("idle\nclick 10 10", hooks);
  EXPECT_EQ(presses, std::vector<std::string>{"main 10 10"});
}

}  // namespace
}  // namespace velora
