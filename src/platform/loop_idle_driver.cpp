// The idle driver fed by the event loop: its idle moment comes just before
// the loop would block.
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QTimer>

#include "platform/application.h"
#include "platform/idle_driver.h"

namespace velora {
namespace {

class LoopIdleDriver final : public IdleDriver {
 public:
  explicit LoopIdleDriver(const Clock& clock) : IdleDriver(clock) {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    // The wake only makes the loop go idle once more.
    QObject::connect(&wake_, &QTimer::timeout, [] {});
    idle_ = QObject::connect(QAbstractEventDispatcher::instance(),
                             &QAbstractEventDispatcher::aboutToBlock, [this] { OnIdle(); });
  }
  ~LoopIdleDriver() override { QObject::disconnect(idle_); }

 private:
  void OnIdle() {
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    RunGuarded([&] { Pass(active); });
    // An activation wakes the loop by itself; only a due time needs a timer.
    if (const auto wait = NextTickIn(active)) wake_.start(static_cast<int>(*wait));
  }
  QTimer wake_;
  QMetaObject::Connection idle_;
};

}  // namespace

std::unique_ptr<IdleDriver> MakeLoopIdleDriver(const Clock& clock) {
  return std::make_unique<LoopIdleDriver>(clock);
}

}  // namespace velora
