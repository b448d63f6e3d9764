#include "platform/clock.h"

#include <algorithm>

namespace velora {

void ManualClock::WaitForEvents() {
  AdvanceToNextCallback();
  Messages().WaitForMessages();
}

void ManualClock::AdvanceToNextCallback() {
  if (!pending_.empty() && pending_.begin()->first.first > now_)
    now_ = pending_.begin()->first.first;
  HandOverDue();
}

void ManualClock::CallLater(int milliseconds, std::function<void()> callback) {
  pending_.emplace(
      std::make_pair(now_ + static_cast<uint64_t>(std::max(0, milliseconds)), scheduled_++),
      std::move(callback));
  HandOverDue();
}

void ManualClock::Advance(int milliseconds) {
  if (milliseconds > 0) now_ += static_cast<uint64_t>(milliseconds);
  HandOverDue();
}

void ManualClock::HandOverDue() {
  while (!pending_.empty() && pending_.begin()->first.first <= now_) {
    Messages().Post(std::move(pending_.begin()->second));
    pending_.erase(pending_.begin());
  }
}

void RepeatingTimer::Start(int interval_ms, std::function<void()> tick) {
  Stop();
  state_ = std::make_shared<State>(State{interval_ms, std::move(tick)});
  Schedule(state_);
}

void RepeatingTimer::Stop() {
  if (state_) state_->stopped = true;
  state_.reset();
}

// A callback still queued after a stop, or after the timer has gone, finds
// its state marked and does nothing.
void RepeatingTimer::Schedule(const std::shared_ptr<State>& state) {
  clock_.CallLater(state->interval_ms, [this, state] {
    if (state->stopped) return;
    Schedule(state);
    // A copy: the tick may stop or restart the timer.
    const std::function<void()> tick = state->tick;
    tick();
  });
}

}  // namespace velora
