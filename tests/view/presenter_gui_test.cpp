// The one present path: a stand-in transition takes over a surface's present
// and runs its frames on the manual clock, in no wall time.
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/qt_bridge.h"
#include "support/engine_fixture.h"
#include "view/presenter.h"

namespace velora {
namespace {

using testing::EngineTest;
using Presenting = EngineTest;

// Uncovers the new picture a quarter of its height a frame, top down.
class QuarterWipe : public Transition {
 public:
  explicit QuarterWipe(int* frames_drawn) : frames_drawn_(frames_drawn) {}
  bool DrawFrame(int frame, const Bitmap& from, const Bitmap& to, Bitmap& shown) override {
    ++*frames_drawn_;
    shown = from;
    shown.DrawPart(to, {0, 0, to.Width(), to.Height() * (frame + 1) / 4}, {0, 0});
    return frame < 3;
  }
  int FrameInterval() const override { return 40; }

 private:
  int* frames_drawn_;
};

// How many of the scene image's rows, from the top, show the backing's colour.
int RowsShowingBacking(const Screen& screen, Color backing) {
  const Bitmap& shown = screen.controls.scene->Picture();
  int rows = 0;
  while (rows < shown.Height() && shown.Pixel(0, rows) == backing) ++rows;
  return rows;
}

TEST_F(Presenting, ATransitionTakesOverTheEndOfRunPresentAndRunsOnTheClock) {
  Screen& screen = main_window->screen;
  const int height = screen.controls.scene->Height();
  ASSERT_GE(height, 4);
  int frames = 0;
  screen.presenter.TakeOverNextPresent(screen.surfaces.Of(*screen.controls.scene),
                                       std::make_unique<QuarterWipe>(&frames));
  const uint64_t start = services.clock.Now();
  Run("clearbuf 0000FF");
  const Color backing = screen.backings.scene.Pixel(0, 0);
  ASSERT_NE(screen.controls.scene->Picture().Pixel(0, height - 1), backing);

  // The end of the run drew the first frame; each interval draws the next.
  EXPECT_TRUE(screen.presenter.TransitionRunning());
  EXPECT_EQ(RowsShowingBacking(screen, backing), height / 4);
  for (int quarter = 2; quarter <= 4; ++quarter) {
    services.clock.Advance(40);
    testing::GuiPump().Pump();
    EXPECT_EQ(RowsShowingBacking(screen, backing), height * quarter / 4);
  }
  EXPECT_FALSE(screen.presenter.TransitionRunning());
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(services.clock.Now() - start, 120u);

  // Taken over once: the next present shows the backing at once.
  Run("clearbuf 00FF00");
  EXPECT_FALSE(screen.presenter.TransitionRunning());
  EXPECT_EQ(RowsShowingBacking(screen, screen.backings.scene.Pixel(0, 0)), height);
  EXPECT_EQ(frames, 4);
}

TEST_F(Presenting, APresentWhileATransitionRunsEndsItOnItsTarget) {
  Screen& screen = main_window->screen;
  int frames = 0;
  const Surface& scene = screen.surfaces.Of(*screen.controls.scene);
  screen.presenter.TakeOverNextPresent(scene, std::make_unique<QuarterWipe>(&frames));
  screen.backings.scene.Fill(0x0000FF);
  screen.PresentScene();
  ASSERT_TRUE(screen.presenter.TransitionRunning());
  screen.backings.scene.Fill(0x00FF00);
  screen.PresentScene();
  EXPECT_FALSE(screen.presenter.TransitionRunning());
  EXPECT_EQ(RowsShowingBacking(screen, 0x00FF00), screen.controls.scene->Height());
  services.clock.Advance(200);
  testing::GuiPump().Pump();
  EXPECT_EQ(frames, 1);  // no frame after its end
}

// The paint events a control gets from the moment this is made.
class PaintCount : public QObject {
 public:
  explicit PaintCount(Control& control) { control.impl().widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;
};

// A run that draws nothing leaves the scene and the command panel as they
// were shown, unpainted; a drawing on either is painted, and the panel's
// reset at a script's start is shown.
TEST_F(Presenting, OnlyWhatChangedIsPaintedAgain) {
  Screen& screen = main_window->screen;
  screen.window.Show();
  ASSERT_TRUE(screen.controls.command_panel_area->Visible());
  const Color background = screen.backings.panel.Pixel(1, 1);
  Run("clearbuf 0000FF\nclearfunc 00FF00");
  testing::GuiPump().Pump();
  ASSERT_EQ(screen.controls.command_panel->Picture().Pixel(1, 1), 0x00FF00u);

  PaintCount scene(*screen.controls.scene), panel(*screen.controls.command_panel);
  Run("inc 1");
  testing::GuiPump().Pump();
  EXPECT_EQ(scene.count, 0);
  EXPECT_EQ(panel.count, 1);  // its reset
  EXPECT_EQ(screen.controls.command_panel->Picture().Pixel(1, 1), background);

  Run("inc 1");
  testing::GuiPump().Pump();
  EXPECT_EQ(scene.count, 0);
  EXPECT_EQ(panel.count, 1);

  Run("clearbuf 00FF00");
  testing::GuiPump().Pump();
  EXPECT_EQ(scene.count, 1);
  EXPECT_EQ(panel.count, 1);
  EXPECT_EQ(screen.controls.scene->Picture().Pixel(1, 1), 0x00FF00u);
}

}  // namespace
}  // namespace velora
