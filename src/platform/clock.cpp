#include "platform/clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

#include "platform/application.h"

namespace velora {

uint64_t SystemClock::Now() const {
  static const QElapsedTimer start = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return static_cast<uint64_t>(start.elapsed());
}

void SystemClock::Sleep(int milliseconds) {
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void SystemClock::WaitForEvents() {
  WaitForMessages();
}

void SystemClock::CallLater(int milliseconds, std::function<void()> callback) {
  velora::CallLater(milliseconds, std::move(callback));
}

void ManualClock::WaitForEvents() {
  AdvanceToNextCallback();
  WaitForMessages();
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
    velora::CallLater(0, std::move(pending_.begin()->second));
    pending_.erase(pending_.begin());
  }
}

}  // namespace velora
