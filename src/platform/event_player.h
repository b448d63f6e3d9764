#pragma once
// Plays a file of input events as real input, so that scripted sessions
// take the same path as a person's hand on mouse and keyboard.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velora {

class TopWindow;

struct InputEvent {
  enum class Kind { DoubleClick, Click, Press, Release, Move, Key, Type, Wait, Idle, Shot, Quit };
  Kind kind = Kind::Idle;
  int x = 0, y = 0;
  int button = 1;     // 1 left, 2 middle, 3 right
  int number = 0;     // milliseconds for Wait
  std::string text;   // key name, typed text or file name
  int line = 0;
};

// Parses the whole file; on a bad line returns nothing and sets `error` to a
// message that names the line.
std::optional<std::vector<InputEvent>> ParseInputEvents(const std::string& text, std::string* error);

class EventPlayer {
 public:
  struct Hooks {
    std::function<TopWindow*()> main_window;     // coordinates are its client area
    std::function<TopWindow*()> showing_window;  // what "shot" grabs
    std::function<bool()> busy;                  // a run or a delayed run is pending
    std::function<void()> quit;
    std::function<void(const std::string&)> report;
  };
  EventPlayer(std::vector<InputEvent> events, Hooks hooks);
  void Start();

 private:
  void Step();
  void Perform(const InputEvent& e);
  void WaitIdle(int quiet_polls);
  std::vector<InputEvent> events_;
  Hooks hooks_;
  size_t next_ = 0;
  int handling_ = 0;  // events being handled, some of them waiting inside
};

}  // namespace velora
