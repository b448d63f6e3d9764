#include "platform/application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include "platform/qt_bridge.h"
#include "platform/text_codec.h"

namespace velora {
namespace {
std::unique_ptr<QApplication> g_app;
bool g_quit_requested = false;
bool g_input_open = true;
std::function<void(const std::string&)> g_event_error;

QEventLoop::ProcessEventsFlags PumpFlags() {
  return g_input_open ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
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
  g_app = std::make_unique<QApplication>(argc, argv);
  g_app->setQuitOnLastWindowClosed(false);
}

Application::~Application() { g_app.reset(); }

int Application::Run() {
  if (g_quit_requested) return 0;
  return g_app->exec();
}

void Application::Quit(int status) {
  g_quit_requested = true;
  QCoreApplication::exit(status);
}

bool Application::QuitRequested() { return g_quit_requested; }

InputGate::InputGate(bool open) : was_open_(g_input_open) {
  g_input_open = open;
}
InputGate::~InputGate() {
  g_input_open = was_open_;
}
bool InputGate::IsOpen() {
  return g_input_open;
}

void PumpMessages() {
  QCoreApplication::processEvents(PumpFlags());
}

void WaitForEvents() {
  QCoreApplication::processEvents(PumpFlags() | QEventLoop::WaitForMoreEvents);
}

void SleepMs(int milliseconds) {
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

uint64_t Milliseconds() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return static_cast<uint64_t>(clock.elapsed());
}

void CallLater(int milliseconds, std::function<void()> callback) {
  QTimer::singleShot(milliseconds, g_app.get(), [callback = std::move(callback)] { RunGuarded(callback); });
}

void ShowMessageBox(const std::string& title, const std::string& text) {
  QMessageBox::critical(nullptr, QString::fromStdString(MixedToUtf8(title)),
                        QString::fromStdString(MixedToUtf8(text)));
}

}  // namespace velora
