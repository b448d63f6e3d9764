#pragma once
// Timers that tick only when the program has nothing else to do: never
// during a run (not even while a run handles events), and only the timer
// turned on last. Turning a timer on that is already on changes nothing;
// turning off a timer that is on leaves none driven, even when another one
// was the driven one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velora {

class Clock;

class IdleDriver {
 public:
  using TimerId = int;
  explicit IdleDriver(const Clock& clock) : clock_(clock) {}
  virtual ~IdleDriver() = default;

  // A new timer, off. An interval of 0 or less ticks at every idle pass.
  TimerId Add(int interval_ms, bool only_while_active, std::function<void()> tick);
  void SetInterval(TimerId timer, int interval_ms);
  void TurnOn(TimerId timer);
  void TurnOff(TimerId timer);
  bool IsOn(TimerId timer) const;
  bool IsDriven(TimerId timer) const { return driven_ == timer; }
  // What tells a run in progress.
  void SetBusy(std::function<bool()> busy) { busy_ = std::move(busy); }

  // One idle pass: the driven timer ticks once if its interval has passed
  // since its last tick. The event loop calls it when it would block.
  void Pass(bool application_active);

 protected:
  // In how many milliseconds a pass could tick; nothing when no pass could
  // (no timer driven, a run or a tick in progress, or a timer that waits for the
  // program to be active).
  std::optional<uint64_t> NextTickIn(bool application_active) const;

 private:
  struct Timer {
    int interval_ms;
    bool only_while_active;
    std::function<void()> tick;
    bool on = false;
    uint64_t last_tick = 0;
  };
  bool Known(TimerId timer) const { return timer >= 0 && timer < static_cast<int>(timers_.size()); }
  const Clock& clock_;
  std::vector<Timer> timers_;
  TimerId driven_ = -1;
  std::function<bool()> busy_;
  bool ticking_ = false;  // a tick that handles events is not re-entered
};

// Nothing feeds it: timers tick only when a pass is made by hand.
class NullIdleDriver final : public IdleDriver {
 public:
  using IdleDriver::IdleDriver;
};

// Fed from the message loop's idle moment; it keeps the loop waking only
// while a timer is driven, so with none it costs nothing.
std::unique_ptr<IdleDriver> MakeLoopIdleDriver(const Clock& clock);

}  // namespace velora
