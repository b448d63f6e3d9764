#pragma once
// The message loop as a service: handing pending events on, waiting for
// them, and the player's quit. The real pump runs the toolkit's loop; the
// null one, for tests, has no events but the callbacks posted to it and
// keeps the quit as a flag.
#include <functional>
#include <utility>
#include <vector>

namespace velora {

class MessagePump {
 public:
  virtual ~MessagePump() = default;
  // Handles every pending event once (user events may run inside, when the
  // input gate is open).
  virtual void Pump() = 0;
  // Handles pending events, sleeping until at least one arrives. Waits that
  // take time go through a Clock (platform/clock.h) instead.
  virtual void WaitForMessages() = 0;
  // Handles events as they come until `done` holds or `max_ms` of real time
  // have passed (or the program is quitting); returns whether `done` holds.
  virtual bool PumpUntil(const std::function<bool()>& done, int max_ms) = 0;
  // Runs `callback` from the message loop at its next pump, after what was
  // posted before it.
  virtual void Post(std::function<void()> callback) = 0;
  // Every wait and every script loop checks this and gives up at once.
  virtual bool QuitRequested() const = 0;
  virtual void RequestQuit(int status = 0) = 0;
  // Whether pumps hand queued input (pointer, keys, played events) on.
  bool InputOpen() const { return input_open_; }

 private:
  friend class InputGate;
  bool input_open_ = true;
};

// An event handler runs with the input gate shut, so input that comes
// meanwhile waits and is handled in the order it came; a script run opens
// it, so that a waiting script can be interrupted. Scoped: the previous
// state comes back.
class InputGate {
 public:
  InputGate(MessagePump& pump, bool open) : pump_(pump), was_open_(pump.input_open_) {
    pump.input_open_ = open;
  }
  ~InputGate() { pump_.input_open_ = was_open_; }
  InputGate(const InputGate&) = delete;
  InputGate& operator=(const InputGate&) = delete;

 private:
  MessagePump& pump_;
  bool was_open_;
};

class NullMessagePump final : public MessagePump {
 public:
  // Runs what was posted before this pump; what those post waits for the next.
  void Pump() override {
    for (const std::function<void()>& callback : std::exchange(posted_, {})) callback();
  }
  void WaitForMessages() override { Pump(); }
  bool PumpUntil(const std::function<bool()>& done, int) override {
    while (!done() && !posted_.empty()) Pump();
    return done();
  }
  void Post(std::function<void()> callback) override { posted_.push_back(std::move(callback)); }
  bool QuitRequested() const override { return quit_requested_; }
  void RequestQuit(int) override { quit_requested_ = true; }

 private:
  std::vector<std::function<void()>> posted_;
  bool quit_requested_ = false;
};

}  // namespace velora
