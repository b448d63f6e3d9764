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
  int Run();  // until Quit
  static void Quit(int status = 0);
  static bool QuitRequested();
};

// Handles every pending event once (user events may run inside).
void PumpMessages();
// Handles pending events, sleeping until at least one arrives.
void WaitForEvents();
void SleepMs(int milliseconds);
uint64_t Milliseconds();  // monotonic clock
// Runs `callback` once from the message loop after `milliseconds`.
void CallLater(int milliseconds, std::function<void()> callback);
// Runs an event handler; an exception that escapes it goes to the error
// handler instead of unwinding through the toolkit.
void RunGuarded(const std::function<void()>& handler);
void SetEventErrorHandler(std::function<void(const std::string&)> handler);
// A modal message box; returns when the player has read it.
void ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace velora
