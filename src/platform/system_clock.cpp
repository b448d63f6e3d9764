/*
 * Real time from Qt; waits and delayed calls go through the application's pump.
 */
#include "platform/system_clock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include "platform/application.h"

namespace velora {

uint64_t SystemClock::Now() const {
  // Started on the first call, so the first Now() reads about 0.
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
  Messages().WaitForMessages();
}

void SystemClock::CallLater(int milliseconds, std::function<void()> callback) {
  velora::CallLater(milliseconds, std::move(callback));
}

int64_t SystemClock::LocalTime() const {
  const QDateTime now = QDateTime::currentDateTime();
  // Local wall time relabelled as UTC: 12:00 local gives the seconds of 12:00 UTC that day.
  return QDateTime(now.date(), now.time(), Qt::UTC).toSecsSinceEpoch();
}

}  // namespace velora
