#include "platform/event_player.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <sstream>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/qt_bridge.h"

namespace velora {
namespace {

using Kind = InputEvent::Kind;

bool ReadButton(std::istringstream& in, int& button) {
  std::string name;
  if (!(in >> name)) return true;
  if (name == "left") button = 1;
  else if (name == "middle") button = 2;
  else if (name == "right") button = 3;
  else return false;
  return true;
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
  } kPointer[] = {{"dblclick", Kind::DoubleClick, true, false}, {"click", Kind::Click, true, true},
                  {"press", Kind::Press, true, true},         {"release", Kind::Release, true, true},
                  {"move", Kind::Move, true, false}};
  for (const auto& p : kPointer) {
    if (word != p.word) continue;
    e.kind = p.kind;
    if (!(in >> e.x >> e.y)) return false;
    if (p.button && !ReadButton(in, e.button)) return false;
    return AtEnd(in);
  }
  auto rest = [&] {
    std::string text;
    std::getline(in >> std::ws, text);
    return text;
  };
  if (word == "key") {
    e.kind = Kind::Key;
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

// The widget a hand at (x, y) of the window would touch, and the point in it.
QWidget* TargetAt(QWidget* window, QPoint at, QPoint& local) {
  QWidget* w = window->childAt(at);
  if (!w) w = window;
  local = w->mapFrom(window, at);
  return w;
}

QPointer<QWidget> g_pressed;  // Qt's implicit grab: a pressed widget gets the release

void SendMouse(QWidget* window, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QPoint local;
  QWidget* target = TargetAt(window, at, local);
  if (g_pressed && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) {
    target = g_pressed;
    local = target->mapFrom(window, at);
  }
  const QPoint global = window->mapToGlobal(at);
  QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
  if (type == QEvent::MouseButtonPress) g_pressed = target;
  QApplication::sendEvent(target, &event);
  if (type == QEvent::MouseButtonRelease) g_pressed = nullptr;
}

void SendKey(QWidget* window, int key, const QString& text) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = window;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

}  // namespace

std::optional<std::vector<InputEvent>> ParseInputEvents(const std::string& text,
                                                        std::string* error) {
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
    if (!ParseLine(line.substr(first), e)) {
      if (error) *error = "events line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return std::nullopt;
    }
    events.push_back(std::move(e));
  }
  return events;
}

EventPlayer::EventPlayer(std::vector<InputEvent> events, Hooks hooks)
    : events_(std::move(events)), hooks_(std::move(hooks)) {}

void EventPlayer::Start() {
  CallLater(0, [this] { Step(); });
}

void EventPlayer::Step() {
  if (next_ >= events_.size()) return;
  // Played input waits where a person's would: until the handler that shut
  // the gate has finished or a script run opens it.
  if (!InputGate::IsOpen()) {
    CallLater(1, [this] { Step(); });
    return;
  }
  const InputEvent& e = events_[next_++];
  if (e.kind == Kind::Wait) {
    CallLater(e.number, [this] { Step(); });
    return;
  }
  if (e.kind == Kind::Idle) {
    WaitIdle(0);
    return;
  }
  // The next event is queued first, so that it can arrive while a run waits,
  // as a person's next click would.
  if (e.kind != Kind::Quit) CallLater(0, [this] { Step(); });
  // An event whose handling pumps (game start, a waiting run) is still going on.
  ++handling_;
  Perform(e);
  --handling_;
}

// Idle once nothing is busy across a few polls, so queued work has had its turn.
void EventPlayer::WaitIdle(int quiet_polls) {
  if (handling_ > 0 || (hooks_.busy && hooks_.busy())) quiet_polls = 0;
  else ++quiet_polls;
  if (quiet_polls >= 3) {
    CallLater(0, [this] { Step(); });
    return;
  }
  CallLater(10, [this, quiet_polls] { WaitIdle(quiet_polls); });
}

void EventPlayer::Perform(const InputEvent& e) {
  QWidget* window = hooks_.main_window()->impl().widget;
  const QPoint at(e.x, e.y);
  const Qt::MouseButton button = QtButton(e.button);
  switch (e.kind) {
    case Kind::Move:
      QCursor::setPos(window->mapToGlobal(at));
      SendMouse(window, QEvent::MouseMove, at, Qt::NoButton, g_pressed ? button : Qt::NoButton);
      break;
    case Kind::Press:
      SendMouse(window, QEvent::MouseButtonPress, at, button, button);
      break;
    case Kind::Release:
      SendMouse(window, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
      break;
    case Kind::Click:
    case Kind::DoubleClick:
      QCursor::setPos(window->mapToGlobal(at));
      SendMouse(window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
      SendMouse(window, QEvent::MouseButtonPress, at, button, button);
      SendMouse(window, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
      if (e.kind == Kind::DoubleClick) {
        SendMouse(window, QEvent::MouseButtonDblClick, at, button, button);
        SendMouse(window, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
      }
      break;
    case Kind::Key: {
      const QKeyCombination combo = QKeySequence::fromString(QString::fromStdString(e.text))[0];
      const QString text = e.text.size() == 1 ? QString::fromStdString(e.text).toLower() : QString();
      SendKey(window, combo.key(), text);
      break;
    }
    case Kind::Type:
      for (const QChar c : QString::fromUtf8(e.text.c_str())) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        SendKey(window, key, QString(c));
      }
      break;
    case Kind::Shot: {
      TopWindow* showing = hooks_.showing_window();
      if (!showing->Grab(e.text) && hooks_.report)
        hooks_.report("events line " + std::to_string(e.line) + ": cannot save " + e.text);
      break;
    }
    case Kind::Quit:
      hooks_.quit();
      break;
    case Kind::Wait:
    case Kind::Idle:
      break;
  }
}

}  // namespace velora
