#pragma once
// The clock of real time, kept by the toolkit: it sleeps for real and its
// callbacks come from the toolkit's timers.
#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace velora {

class SystemClock final : public Clock {
 public:
  using Clock::Clock;
  uint64_t Now() const override;
  void Sleep(int milliseconds) override;
  void WaitForEvents() override;
  void CallLater(int milliseconds, std::function<void()> callback) override;
  int64_t LocalTime() const override;
};

}  // namespace velora
