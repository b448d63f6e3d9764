#pragma once
// The message loop and the waiting primitives everything else uses.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/message_pump.h"

namespace velora {

// The toolkit's message loop. End signals (SIGTERM, SIGINT, SIGHUP) turn
// into a quit from the application's start on.
class QtMessagePump final : public MessagePump {
 public:
  void Pump() override;
  void WaitForMessages() override;
  bool PumpUntil(const std::function<bool()>& done, int max_ms) override;
  void Post(std::function<void()> callback) override;
  bool QuitRequested() const override;
  void RequestQuit(int status = 0) override;

 private:
  bool quit_requested_ = false;
};

class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  // Until the pump's quit.
  int Run();
  MessagePump& Pump();
};

// Runs `callback` once from the message loop after `milliseconds` of real time.
void CallLater(int milliseconds, std::function<void()> callback);
// Runs an event handler; an exception that escapes it goes to the error
// handler instead of unwinding through the toolkit.
void RunGuarded(const std::function<void()>& handler);
void SetEventErrorHandler(std::function<void(const std::string&)> handler);
// The toolkit's own messages (its warnings and notes, those of the HTML
// browser's engine and of the pages' scripts) reach standard error only when
// shown: by default a player sees nothing it did not ask for.
void ShowToolkitMessages(bool shown);
bool ToolkitMessagesShown();
// A modal message box; returns when the player has read it.
void ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace velora
