/*
 * Starts other programs through a launcher that can be swapped out. processLauncher returns the
 * one installed by setProcessLauncher, or else a QtProcessLauncher that lives for the rest of the
 * program. QtProcessLauncher::start prepares every child the same way. A child with no ended
 * callback is detached; otherwise a QProcess is kept, and its finished signal runs the callback
 * through runEventHandler. The window style reaches the child in an environment variable, which
 * windowStyleHint reads on the child's side.
 */
#include "system/process_launcher.h"

#include "system/handler_failure.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace platform {
namespace {

// Never deleted here. A null pointer makes processLauncher fall back to the Qt launcher.
ProcessLauncher* installedLauncher = nullptr;

}  // namespace

ProcessLauncher& processLauncher() {
  static QtProcessLauncher real;
  return installedLauncher ? *installedLauncher : real;
}

void setProcessLauncher(ProcessLauncher* launcher) { installedLauncher = launcher; }

bool QtProcessLauncher::start(const ProcessStart& what) {
  if (what.program.isEmpty()) return false;
  const auto prepare = [&what](QProcess& process) {
    process.setProgram(what.program);
    process.setArguments(what.arguments);
    if (!what.workingDirectory.isEmpty()) process.setWorkingDirectory(what.workingDirectory);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The style is written as its integer value, which is the form windowStyleHint parses and
    // range-checks.
    environment.insert(QString::fromLatin1(kWindowStyleVariable), QString::number(static_cast<int>(what.style)));
    for (const QString& entry : what.environment) {
      const qsizetype equals = entry.indexOf('=');
      // An entry with no '=' or with '=' first (an empty name) is skipped. The value is everything
      // after the first '=', so "A=b=c" sets A to "b=c".
      if (equals > 0) environment.insert(entry.left(equals), entry.mid(equals + 1));
    }
    process.setProcessEnvironment(environment);
    // No standard input for the child; its output and errors go where ours go.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
  };
  if (!what.ended) {
    QProcess process;
    prepare(process);
    return process.startDetached();
  }
  // Owned by the application, so that a child still running when it closes
  // goes with it rather than outlive its watcher.
  auto* process = new QProcess(QCoreApplication::instance());
  prepare(*process);
  QObject::connect(process, &QProcess::finished, process,
                   [process, ended = what.ended](int exitCode, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if (!QCoreApplication::closingDown())
                       runEventHandler([&] { ended(status == QProcess::NormalExit && exitCode == 0); });
                   });
  process->start();
  // A child that failed to start never emits finished, so deleting it here means the ended
  // callback never runs and the caller gets false instead.
  if (!process->waitForStarted()) {
    delete process;
    return false;
  }
  return true;
}

std::optional<WindowStyle> windowStyleHint() {
  const QByteArray value = qgetenv(kWindowStyleVariable).trimmed();
  if (value.isEmpty()) return std::nullopt;
  bool ok = false;
  const int number = value.toInt(&ok);
  // A value that is not a number, or lies outside Hidden..NormalNoFocus, gives no hint rather than
  // an invalid enum value.
  if (!ok || number < static_cast<int>(WindowStyle::Hidden) || number > static_cast<int>(WindowStyle::NormalNoFocus))
    return std::nullopt;
  return static_cast<WindowStyle>(number);
}

bool openWithDesktop(const QString& target, WindowStyle style, std::function<void(bool succeeded)> ended) {
  ProcessStart start;
  start.program = QStringLiteral("xdg-open");
  start.arguments = QStringList{target};
  start.style = style;
  start.ended = std::move(ended);
  return processLauncher().start(start);
}

}  // namespace platform
