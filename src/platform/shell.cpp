/*
 * Starts programs and hands documents to the desktop through Qt, turning failures into a
 * PlatformError naming the file. ShellOpen picks the desktop opener or a detached process;
 * RunAndWait keeps the caller's pump running while it waits.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/error.h"
#include "platform/qt_bridge.h"

namespace velora {
namespace {

QStringList Arguments(const std::string& parameters) {
  return QProcess::splitCommand(QtText(parameters));
}

[[noreturn]] void CannotStart(const std::string& file, const QString& why = {}) {
  throw PlatformError("Cannot start \"" + EscapeUnprintable(file) + "\"." +
                      (why.isEmpty() ? "" : " " + why.toStdString()));
}

}  // namespace

void ShellOpen(const std::string& file, const std::string& parameters) {
  const QString path = QtPath(file);
  const QFileInfo info(path);
  // An existing regular file without execute permission is a document; directories, executables
  // and missing paths fall through to being started.
  if (info.isFile() && !info.isExecutable()) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
      CannotStart(file, "No program opens it.");
    return;
  }
  if (!QProcess::startDetached(info.exists() ? path : QtText(file), Arguments(parameters)))
    CannotStart(file);
}

void RunAndWait(const std::string& file, const std::string& parameters, MessagePump& pump) {
  QProcess process;
  const QString path = QtPath(file);
  process.start(QFileInfo::exists(path) ? path : QtText(file), Arguments(parameters));
  if (!process.waitForStarted(5000)) CannotStart(file, process.errorString());
  // waitForFinished is also false once the program has ended, so the state check stops the loop;
  // between 20 ms waits the pump runs, and a quit request returns without waiting.
  while (!process.waitForFinished(20)) {
    if (process.state() == QProcess::NotRunning) break;
    pump.Pump();
    if (pump.QuitRequested()) break;
  }
}

void OpenWebAddress(const std::string& address) {
  QDesktopServices::openUrl(QUrl(QtText(address)));
}

}  // namespace velora
