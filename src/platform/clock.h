#pragma once
// The clock every wait goes through. The system clock (platform/system_clock.h)
// sleeps for real; the manual clock only moves when told to, so that pauses,
// delayed runs and typing take no wall time in tests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/message_pump.h"

namespace velora {

// Each clock waits through a message pump, which is also the way to it for
// those that hold the clock.
class Clock {
 public:
  explicit Clock(MessagePump& messages) : messages_(messages) {}
  virtual ~Clock() = default;
  MessagePump& Messages() const { return messages_; }
  // Milliseconds since some fixed moment; never goes back.
  virtual uint64_t Now() const = 0;
  // Waits without handling events.
  virtual void Sleep(int milliseconds) = 0;
  // Handles pending events, waiting until at least one arrives.
  virtual void WaitForEvents() = 0;
  // Runs `callback` from the message loop once `milliseconds` have passed.
  virtual void CallLater(int milliseconds, std::function<void()> callback) = 0;
  // The local date and time, as seconds from 1970-01-01 00:00:00 of the
  // same calendar (no time zone left in it).
  virtual int64_t LocalTime() const = 0;

 private:
  MessagePump& messages_;
};

// Time passes only by Advance or Sleep; a callback that comes due is posted
// to the message pump, so it runs at the next pump as a timer would.
class ManualClock final : public Clock {
 public:
  using Clock::Clock;
  uint64_t Now() const override { return now_; }
  void Sleep(int milliseconds) override { Advance(milliseconds); }
  // With nothing pending the wait would never end: time jumps to the next
  // callback instead.
  void WaitForEvents() override;
  void CallLater(int milliseconds, std::function<void()> callback) override;
  // The calendar starts at `start` (same scale as LocalTime) and moves with Now.
  int64_t LocalTime() const override { return local_start_ + static_cast<int64_t>(now_ / 1000); }
  void SetLocalTime(int64_t start) { local_start_ = start - static_cast<int64_t>(now_ / 1000); }
  void Advance(int milliseconds);
  // Time jumps to the first callback still pending, if any.
  void AdvanceToNextCallback();

 private:
  void HandOverDue();
  uint64_t now_ = 0;
  int64_t local_start_ = 1'704'067'200;  // 01/01/2024 00:00:00
  // Due time and order of scheduling: callbacks due together keep their order.
  std::map<std::pair<uint64_t, uint64_t>, std::function<void()>> pending_;
  uint64_t scheduled_ = 0;
};

// A window timer: ticks from the message loop every interval on a clock,
// the next interval counted from the start of a tick, until stopped.
class RepeatingTimer {
 public:
  explicit RepeatingTimer(Clock& clock) : clock_(clock) {}
  ~RepeatingTimer() { Stop(); }
  RepeatingTimer(const RepeatingTimer&) = delete;
  RepeatingTimer& operator=(const RepeatingTimer&) = delete;
  // Starts anew, replacing the interval and the tick of a timer already on.
  void Start(int interval_ms, std::function<void()> tick);
  void Stop();
  bool IsOn() const { return state_ != nullptr; }

 private:
  struct State {
    int interval_ms;
    std::function<void()> tick;
    bool stopped = false;
  };
  void Schedule(const std::shared_ptr<State>& state);
  Clock& clock_;
  std::shared_ptr<State> state_;
};

}  // namespace velora
