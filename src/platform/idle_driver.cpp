/*
 * Keeps timers in a vector indexed by id and ticks only the one last turned on. Add appends, so
 * ids are never reused. TurnOn records the start time and makes that timer driven; TurnOff clears
 * driven_ whichever timer was driven. NextTickIn works out the wait from the last tick and the
 * interval, and Pass ticks once that wait is zero.
 */
#include "platform/idle_driver.h"

#include "platform/clock.h"

namespace velora {

IdleDriver::TimerId IdleDriver::Add(int interval_ms, bool only_while_active,
                                    std::function<void()> tick) {
  timers_.push_back({interval_ms, only_while_active, std::move(tick)});
  return static_cast<TimerId>(timers_.size()) - 1;
}

void IdleDriver::SetInterval(TimerId timer, int interval_ms) {
  if (Known(timer)) timers_[timer].interval_ms = interval_ms;
}

void IdleDriver::TurnOn(TimerId timer) {
  if (!Known(timer) || timers_[timer].on) return;
  timers_[timer].on = true;
  timers_[timer].last_tick = clock_.Now();
  driven_ = timer;
}

void IdleDriver::TurnOff(TimerId timer) {
  if (!Known(timer) || !timers_[timer].on) return;
  timers_[timer].on = false;
  driven_ = -1;
}

bool IdleDriver::IsOn(TimerId timer) const {
  return Known(timer) && timers_[timer].on;
}

std::optional<uint64_t> IdleDriver::NextTickIn(bool application_active) const {
  // The end of a run or of a tick brings another idle moment.
  if (driven_ < 0 || ticking_ || (busy_ && busy_())) return std::nullopt;
  const Timer& timer = timers_[driven_];
  if (timer.only_while_active && !application_active) return std::nullopt;
  if (timer.interval_ms <= 0) return 0;
  const uint64_t due = timer.last_tick + static_cast<uint64_t>(timer.interval_ms);
  const uint64_t now = clock_.Now();
  // A due time already past gives 0 instead of a wrapped unsigned difference: last tick 1000,
  // interval 50 and now 1030 give 20.
  return due > now ? due - now : 0;
}

void IdleDriver::Pass(bool application_active) {
  if (NextTickIn(application_active) != 0) return;
  Timer& timer = timers_[driven_];
  timer.last_tick = clock_.Now();
  // A copy: the tick may add timers. It is not re-entered by the events it handles.
  const std::function<void()> tick = timer.tick;
  ticking_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{ticking_};
  tick();
}

}  // namespace velora
