#include "platform/event_player.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <sstream>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/pointer_position.h"
#include "platform/qt_bridge.h"

namespace velora {
namespace {

using Kind = InputEvent::Kind;

bool ReadButton(std::istringstream& in, int& button) {
  std::string name;
  if (!(in >> name)) return true;
  if (name == "left")
    button = 1;
  else if (name == "middle")
    button = 2;
  else if (name == "right")
    button = 3;
  else
    return false;
  return true;
}

bool IsWindowName(const std::string& name) {
  for (const char* window : {"main", "monitor", "float1", "float2", "float3", "arcade", "console"})
    if (name == window) return true;
  return false;
}

bool AtEnd(std::istringstream& in) {
  std::string rest;
  return !(in >> rest);
}

bool ParseLine(const std::string& line, InputEvent& e) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  const struct {
    const char* word;
    Kind kind;
    bool point, button;
  } kPointer[] = {{"dblclick", Kind::DoubleClick, true, false},
                  {"click", Kind::Click, true, true},
                  {"press", Kind::Press, true, true},
                  {"release", Kind::Release, true, true},
                  {"move", Kind::Move, true, false},
                  {"wheel", Kind::Wheel, true, false}};
  for (const auto& p : kPointer) {
    if (word != p.word) continue;
    e.kind = p.kind;
    if (!(in >> e.x >> e.y)) return false;
    if (p.button && !ReadButton(in, e.button)) return false;
    if (p.kind == Kind::Wheel && !(in >> e.number)) return false;
    return AtEnd(in);
  }
  auto rest = [&] {
    std::string text;
    std::getline(in >> std::ws, text);
    return text;
  };
  const struct {
    const char* word;
    Kind kind;
  } kKeys[] = {{"key", Kind::Key}, {"keydown", Kind::KeyDown}, {"keyup", Kind::KeyUp}};
  for (const auto& k : kKeys) {
    if (word != k.word) continue;
    e.kind = k.kind;
    e.text = rest();
    const QKeySequence keys = QKeySequence::fromString(QString::fromStdString(e.text));
    return keys.count() == 1 && keys[0].key() != Qt::Key_unknown;
  }
  if (word == "type") {
    e.kind = Kind::Type;
    e.text = line.size() > 5 ? line.substr(5) : "";
    return true;
  }
  if (word == "wait") {
    e.kind = Kind::Wait;
    return (in >> e.number) && e.number >= 0 && AtEnd(in);
  }
  if (word == "shot") {
    e.kind = Kind::Shot;
    e.text = rest();
    const size_t space = e.text.find_last_of(" \t");
    if (space != std::string::npos && IsWindowName(e.text.substr(space + 1))) {
      e.window = e.text.substr(space + 1);
      e.text.erase(e.text.find_last_not_of(" \t", space) + 1);
    }
    return !e.text.empty();
  }
  if (word == "idle" || word == "quit") {
    e.kind = word == "idle" ? Kind::Idle : Kind::Quit;
    return AtEnd(in);
  }
  return false;
}

Qt::MouseButton QtButton(int button) {
  return button == 3 ? Qt::RightButton : button == 2 ? Qt::MiddleButton : Qt::LeftButton;
}

QWidget* WidgetOf(TopWindow* window) {
  return window->impl().widget;
}

// The topmost visible player window whose rectangle and shape hold the
// screen point.
QWidget* WindowAt(QPoint global) {
  for (TopWindow* window : TopWindowsFrontToBack()) {
    QWidget* widget = WidgetOf(window);
    const QPoint local = widget->mapFromGlobal(global);
    if (widget->isVisible() && widget->rect().contains(local) &&
        window->ShapeContains(local.x(), local.y()))
      return widget;
  }
  return nullptr;
}

// The widget a hand at the screen point would touch.
QWidget* TargetAt(QPoint global) {
  QWidget* window = WindowAt(global);
  if (!window) return nullptr;
  QWidget* child = window->childAt(window->mapFromGlobal(global));
  return child ? child : window;
}

QPointer<QWidget> g_pressed;  // Qt's implicit grab: a pressed widget gets the release

void SendMouse(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
  NotePlayedPointer(global.x(), global.y());
  QWidget* target = TargetAt(global);
  if (g_pressed && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
    target = g_pressed;
  if (!target) return;
  QMouseEvent event(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier);
  if (type == QEvent::MouseButtonPress) g_pressed = target;
  QApplication::sendEvent(target, &event);
  if (type == QEvent::MouseButtonRelease) g_pressed = nullptr;
}

void SendWheel(QPoint global, int notches) {
  NotePlayedPointer(global.x(), global.y());
  QWidget* target = TargetAt(global);
  if (!target) return;
  constexpr int kNotch = 120;  // eighths of a degree, as mice report them
  // The toolkit hands a wheel turn it did not get from the system to no
  // parent: one the widget leaves goes up the way a real turn does.
  for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    QWheelEvent event(w->mapFromGlobal(global), global, QPoint(), QPoint(0, notches * kNotch),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setAccepted(false);
    QApplication::sendEvent(w, &event);
    if (event.isAccepted()) return;
  }
}

// The focused control of the frontmost visible player window that takes
// keys. Offscreen no window is ever active, so the toolkit may know of no
// focus widget; the window still remembers which of its controls was given
// the focus.
QWidget* KeyTarget() {
  for (TopWindow* window : TopWindowsFrontToBack()) {
    QWidget* widget = WidgetOf(window);
    if (!widget->isVisible() || !window->TakesKeys()) continue;
    QWidget* focused = widget->focusWidget();
    return focused ? focused : widget;
  }
  return QApplication::focusWidget();
}

void SendKey(QEvent::Type type, int key, const QString& text) {
  QWidget* target = KeyTarget();
  if (!target) return;
  QKeyEvent event(type, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &event);
}

void SendKeyStroke(int key, const QString& text) {
  SendKey(QEvent::KeyPress, key, text);
  SendKey(QEvent::KeyRelease, key, text);
}

}  // namespace

std::vector<InputEvent> ParseInputEvents(const std::string& text) {
  std::vector<InputEvent> events;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    InputEvent e;
    e.line = number;
    if (!ParseLine(line.substr(first), e))
      throw PlatformError("events line " + std::to_string(number) + ": cannot read \"" + line +
                          "\"");
    events.push_back(std::move(e));
  }
  return events;
}

EventPlayer::EventPlayer(std::vector<InputEvent> events, Clock& clock, Hooks hooks)
    : events_(std::move(events)), clock_(clock), hooks_(std::move(hooks)) {}

// A player that is gone leaves its queued steps undone.
std::function<void()> EventPlayer::Guarded(std::function<void()> step) const {
  return [alive = std::weak_ptr<const char>(alive_), step = std::move(step)] {
    if (alive.lock()) step();
  };
}

void EventPlayer::Later(int milliseconds, std::function<void()> step) const {
  CallLater(milliseconds, Guarded(std::move(step)));
}

void EventPlayer::Start() {
  Later(0, [this] { Step(); });
}

void EventPlayer::Step() {
  if (next_ >= events_.size()) return;
  // Played input waits where a person's would: until the handler that shut
  // the gate has finished or a script run opens it.
  if (!clock_.Messages().InputOpen()) {
    Later(1, [this] { Step(); });
    return;
  }
  const InputEvent& e = events_[next_++];
  if (e.kind == Kind::Wait) {
    waiting_ = true;
    clock_.CallLater(e.number, Guarded([this] {
                       waiting_ = false;
                       Step();
                     }));
    if (hooks_.pass_idle_time) PassIdleTimeWhileWaiting();
    return;
  }
  if (e.kind == Kind::Idle) {
    WaitIdle(false);
    return;
  }
  // The next event is queued first, so that it can arrive while a run waits,
  // as a person's next click would.
  if (e.kind != Kind::Quit) Later(0, [this] { Step(); });
  // An event whose handling pumps (game start, a waiting run) is still going on.
  ++handling_;
  Perform(e);
  --handling_;
}

// Idle once nothing is busy at two turns of the event queue in a row, so
// that whatever was queued before the first (a run an event starts) has had
// its turn. A run is watched closely: its end is what a script waits for.
void EventPlayer::WaitIdle(bool quiet_before) {
  const bool driver_working = hooks_.idle_driver_working && hooks_.idle_driver_working();
  const bool quiet = handling_ == 0 && !(hooks_.busy && hooks_.busy() && !driver_working);
  if (quiet && quiet_before) {
    Step();
    return;
  }
  Later(quiet ? 0 : 1, [this, quiet] { WaitIdle(quiet); });
}

// A run moves time by its own waits; with none going on, time passes at once.
void EventPlayer::PassIdleTimeWhileWaiting() {
  if (!waiting_) return;
  if (handling_ == 0 && !(hooks_.busy && hooks_.busy())) hooks_.pass_idle_time();
  Later(1, [this] { PassIdleTimeWhileWaiting(); });
}

void EventPlayer::Perform(const InputEvent& e) {
  TopWindow* origin = hooks_.window_named ? hooks_.window_named("") : hooks_.main_window();
  const QPoint at = WidgetOf(origin)->mapToGlobal(QPoint(e.x, e.y));
  const Qt::MouseButton button = QtButton(e.button);
  // Played pointer events are sent, never made by moving the system pointer:
  // the offscreen platform would turn such a move into a second move event,
  // in coordinates taken before a drag moved the window.
  switch (e.kind) {
    case Kind::Move:
      SendMouse(QEvent::MouseMove, at, Qt::NoButton, g_pressed ? button : Qt::NoButton);
      break;
    case Kind::Press:
      SendMouse(QEvent::MouseButtonPress, at, button, button);
      break;
    case Kind::Release:
      SendMouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
      break;
    case Kind::Click:
    case Kind::DoubleClick:
      SendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
      SendMouse(QEvent::MouseButtonPress, at, button, button);
      SendMouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
      if (e.kind == Kind::DoubleClick) {
        SendMouse(QEvent::MouseButtonDblClick, at, button, button);
        SendMouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
      }
      break;
    case Kind::Wheel:
      SendWheel(at, e.number);
      break;
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp: {
      const QKeyCombination combo = QKeySequence::fromString(QString::fromStdString(e.text))[0];
      const QString text =
          e.text.size() == 1 ? QString::fromStdString(e.text).toLower() : QString();
      if (e.kind == Kind::Key)
        SendKeyStroke(combo.key(), text);
      else
        SendKey(e.kind == Kind::KeyDown ? QEvent::KeyPress : QEvent::KeyRelease, combo.key(), text);
      break;
    }
    case Kind::Type:
      for (const QChar c : QString::fromUtf8(e.text.c_str())) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        SendKeyStroke(key, QString(c));
      }
      break;
    case Kind::Shot:
      try {
        TopWindow* window = hooks_.window_named(e.window);
        if (!window) throw PlatformError("no such window");
        window->Grab(e.text);
      } catch (const PlatformError& error) {
        if (hooks_.report)
          hooks_.report("events line " + std::to_string(e.line) + ": cannot save " + e.text + ": " +
                        error.what());
      }
      break;
    case Kind::Quit:
      hooks_.quit();
      break;
    case Kind::Wait:
    case Kind::Idle:
      break;
  }
}

}  // namespace velora
