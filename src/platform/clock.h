#pragma once
// The clock every wait goes through. The system clock sleeps for real; the
// manual clock only moves when told to, so that pauses, delayed runs and
// typing take no wall time in tests.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace velora {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed moment; never goes back.
  virtual uint64_t Now() const = 0;
  // Waits without handling events.
  virtual void Sleep(int milliseconds) = 0;
  // Handles pending events, waiting until at least one arrives.
  virtual void WaitForEvents() = 0;
  // Runs `callback` from the message loop once `milliseconds` have passed.
  virtual void CallLater(int milliseconds, std::function<void()> callback) = 0;
};

class SystemClock final : public Clock {
 public:
  uint64_t Now() const override;
  void Sleep(int milliseconds) override;
  void WaitForEvents() override;
  void CallLater(int milliseconds, std::function<void()> callback) override;
};

// Time passes only by Advance or Sleep; a callback that comes due is handed
// to the message loop, so it runs at the next pump as a timer would.
class ManualClock final : public Clock {
 public:
  uint64_t Now() const override { return now_; }
  void Sleep(int milliseconds) override { Advance(milliseconds); }
  // With nothing pending the wait would never end: time jumps to the next
  // callback instead.
  void WaitForEvents() override;
  void CallLater(int milliseconds, std::function<void()> callback) override;
  void Advance(int milliseconds);
  // Time jumps to the first callback still pending, if any.
  void AdvanceToNextCallback();

 private:
  void HandOverDue();
  uint64_t now_ = 0;
  // Due time and order of scheduling: callbacks due together keep their order.
  std::map<std::pair<uint64_t, uint64_t>, std::function<void()>> pending_;
  uint64_t scheduled_ = 0;
};

}  // namespace velora
