#pragma once
// The message loop and the waiting primitives everything else uses.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace velora {

class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  // Until Quit, which SIGTERM, SIGINT and SIGHUP also ask for from the
  // application's start on.
  int Run();
  static void Quit(int status = 0);
  // Every wait and every script loop checks this and gives up at once.
  static bool QuitRequested();
};

// Whether pumps hand queued input (pointer, keys, played events) on. An
// event handler runs with it shut, so input that comes meanwhile waits and is
// handled in the order it came; a script run opens it, so that a waiting
// script can be interrupted. Scoped: the previous state comes back.
class InputGate {
 public:
  explicit InputGate(bool open);
  ~InputGate();
  InputGate(const InputGate&) = delete;
  InputGate& operator=(const InputGate&) = delete;
  static bool IsOpen();

 private:
  bool was_open_;
};

// Handles every pending event once (user events may run inside, when the
// input gate is open).
void PumpMessages();
// Handles pending events, sleeping until at least one arrives. Waits that
// take time go through a Clock (platform/clock.h) instead.
void WaitForMessages();
// Handles events as they come until `done` holds or `max_ms` of real time
// have passed (or the program is quitting); returns whether `done` holds.
bool PumpUntil(const std::function<bool()>& done, int max_ms);
// Runs `callback` once from the message loop after `milliseconds` of real time.
void CallLater(int milliseconds, std::function<void()> callback);
// Runs an event handler; an exception that escapes it goes to the error
// handler instead of unwinding through the toolkit.
void RunGuarded(const std::function<void()>& handler);
void SetEventErrorHandler(std::function<void(const std::string&)> handler);
// A modal message box; returns when the player has read it.
void ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace velora
