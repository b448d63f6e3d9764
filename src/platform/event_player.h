#pragma once
// Plays a file of input events as real input, so that scripted sessions
// take the same path as a person's hand on mouse and keyboard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velora {

class Clock;
class TopWindow;

struct InputEvent {
  enum class Kind {
    DoubleClick,
    Click,
    Press,
    Release,
    Move,
    Wheel,
    Key,
    KeyDown,
    KeyUp,
    Type,
    Wait,
    Idle,
    Shot,
    Quit
  };
  Kind kind = Kind::Idle;
  int x = 0, y = 0;
  int button = 1;    // 1 left, 2 middle, 3 right
  int number = 0;    // milliseconds for Wait, notches for Wheel
  std::string text;  // key name, typed text or file name
  std::string
      window;  // the window a shot grabs: "main", "monitor", ...; empty: the one showing the game
  int line = 0;
};

// Parses the whole file; a bad line throws PlatformError naming the line.
std::vector<InputEvent> ParseInputEvents(const std::string& text);

class EventPlayer {
 public:
  struct Hooks {
    std::function<TopWindow*()> main_window;
    // The window a shot grabs by name; empty: the one showing the game,
    // whose client area the coordinates are (the main window's without it).
    std::function<TopWindow*(const std::string& name)> window_named;
    std::function<bool()> busy;  // a run or a delayed run is pending
    // The idle-time driver's own work (rain, viewer, looping, window timers)
    // is going on; "idle" does not wait for it.
    std::function<bool()> idle_driver_working;
    std::function<void()> quit;
    std::function<void(const std::string&)> report;
    // Set when time moves only on demand: passes the time to the next thing
    // due, so that a played wait ends while no run is there to move time.
    std::function<void()> pass_idle_time;
  };
  // "wait" goes by `clock`.
  EventPlayer(std::vector<InputEvent> events, Clock& clock, Hooks hooks);
  void Start();

 private:
  void Step();
  void Perform(const InputEvent& e);
  void WaitIdle(bool quiet_before);
  void PassIdleTimeWhileWaiting();
  std::function<void()> Guarded(std::function<void()> step) const;
  void Later(int milliseconds, std::function<void()> step) const;
  std::vector<InputEvent> events_;
  Clock& clock_;
  Hooks hooks_;
  bool waiting_ = false;  // for a played wait to end
  std::shared_ptr<const char> alive_ = std::make_shared<const char>();
  size_t next_ = 0;
  int handling_ = 0;  // events being handled, some of them waiting inside
};

}  // namespace velora
