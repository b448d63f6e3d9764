#include "platform/application.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/qt_bridge.h"
#include "platform/text_codec.h"

namespace velora {
namespace {

// Windows see every key of their controls before the controls do. Keys are
// caught where each is delivered once, not where it travels up to parents.
class PlayerApplication : public QApplication {
 public:
  using QApplication::QApplication;
  // Keys also go to the browser's own items, some of them being taken down,
  // whose type the sanitizer cannot check; a flag tells a widget.
  __attribute__((no_sanitize("vptr"))) bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && receiver->isWidgetType())
      PreviewKey(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(event));
    return QApplication::notify(receiver, event);
  }
  QtMessagePump pump;
};

std::unique_ptr<PlayerApplication> g_app;
bool g_toolkit_messages = true;

// A fatal message still says why the program ends.
void KeepFatalOnly(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

std::function<void(const std::string&)> g_event_error;

QEventLoop::ProcessEventsFlags PumpFlags(const MessagePump& pump) {
  return pump.InputOpen() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}

// An end signal only sets a flag, which a busy script sees at its next line,
// and wakes the message loop through a pipe, which turns it into a quit.
volatile std::sig_atomic_t g_end_signalled = 0;
int g_signal_pipe[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> g_signal_notifier;
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnEndSignal(int) {
  g_end_signalled = 1;
  const int saved_errno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(g_signal_pipe[1], &byte, 1);
  errno = saved_errno;
}

void CatchEndSignals(MessagePump& pump) {
  if (pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  g_signal_notifier = std::make_unique<QSocketNotifier>(g_signal_pipe[0], QSocketNotifier::Read);
  QObject::connect(g_signal_notifier.get(), &QSocketNotifier::activated, [&pump] {
    char bytes[16];
    while (read(g_signal_pipe[0], bytes, sizeof bytes) > 0) {
    }
    pump.RequestQuit();
  });
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndSignals) sigaction(signal, &action, nullptr);
}

void ReleaseEndSignals() {
  for (const int signal : kEndSignals) std::signal(signal, SIG_DFL);
  g_signal_notifier.reset();
  for (int& fd : g_signal_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

}  // namespace

void SetEventErrorHandler(std::function<void(const std::string&)> handler) {
  g_event_error = std::move(handler);
}

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    if (g_event_error) g_event_error(e.what());
  } catch (...) {
    if (g_event_error) g_event_error("unknown error");
  }
}

Application::Application(int& argc, char** argv) {
  g_app = std::make_unique<PlayerApplication>(argc, argv);
  g_app->setQuitOnLastWindowClosed(false);
  // From the start: a signal during start-up (a long file list) ends the
  // player the normal way too.
  CatchEndSignals(g_app->pump);
}

Application::~Application() {
  ReleaseEndSignals();
  g_app.reset();
}

int Application::Run() {
  if (g_app->pump.QuitRequested()) return 0;
  return g_app->exec();
}

MessagePump& Application::Pump() {
  return g_app->pump;
}

MessagePump& ToolkitPump() {
  return static_cast<PlayerApplication*>(QCoreApplication::instance())->pump;
}

void QtMessagePump::RequestQuit(int status) {
  quit_requested_ = true;
  QCoreApplication::exit(status);
}

bool QtMessagePump::QuitRequested() const {
  return quit_requested_ || g_end_signalled;
}

void QtMessagePump::Pump() {
  QCoreApplication::processEvents(PumpFlags(*this));
}

void QtMessagePump::WaitForMessages() {
  QCoreApplication::processEvents(PumpFlags(*this) | QEventLoop::WaitForMoreEvents);
}

bool QtMessagePump::PumpUntil(const std::function<bool()>& done, int max_ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  // Wakes the wait when no event comes in time.
  QTimer tick;
  tick.start(10);
  while (!done() && !QuitRequested() && elapsed.elapsed() < max_ms) WaitForMessages();
  return done();
}

void QtMessagePump::Post(std::function<void()> callback) {
  CallLater(0, std::move(callback));
}

void CallLater(int milliseconds, std::function<void()> callback) {
  QTimer::singleShot(milliseconds, g_app.get(),
                     [callback = std::move(callback)] { RunGuarded(callback); });
}

void ShowToolkitMessages(bool shown) {
  g_toolkit_messages = shown;
  qInstallMessageHandler(shown ? nullptr : KeepFatalOnly);
}

bool ToolkitMessagesShown() {
  return g_toolkit_messages;
}

void ShowMessageBox(const std::string& title, const std::string& text) {
  QMessageBox::critical(nullptr, QString::fromStdString(MixedToUtf8(title)),
                        QString::fromStdString(MixedToUtf8(text)));
}

}  // namespace velora
