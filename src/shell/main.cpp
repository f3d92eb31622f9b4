#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QFileInfo>
#include <chrono>

#include "project/file_opener.h"
#include "runner/core/shell_process.h"
#include "runner/run_pipeline.h"
#include "shell/main_window.h"
#include "shell/qt_translations.h"
#include "shell/single_instance.h"
#include "shell/startup_probe.h"
#include "shell/termination_watcher.h"

int main(int argc, char* argv[]) {
  auto mainEntered = std::chrono::steady_clock::now();
  tovaro::prepareProcessForRuns();
  QApplication app(argc, argv);
  tovaro::installQtTranslations(app);
  QStringList arguments = app.arguments().mid(1);
  bool newInstance = arguments.removeAll(QStringLiteral("--new-instance")) > 0;
  QStringList files;
  for (const QString& file : arguments) files << QFileInfo(file).absoluteFilePath();

  // A window of this user is already open: it takes the files.
  tovaro::SingleInstance instance(tovaro::instanceSocketPath());
  if (!newInstance && instance.handOver(files)) return 0;

  tovaro::MainWindow window;
  if (!newInstance && instance.listen())
    QObject::connect(&instance, &tovaro::SingleInstance::filesReceived, &window,
                     [&window](const QStringList& handed) { tovaro::openHandedOverFiles(window, handed); });
  tovaro::StartupProbe::install(&window, window.editor().window()->viewport(), &window.opener(),
                                !files.isEmpty(), mainEntered);
  // Files named on the command line open as if dropped, in the order given;
  // requested before the window shows, they open with its first paint.
  for (const QString& file : files) window.onFileDropped(file);
  // A plain start takes up the files of the last window; a start with files,
  // or a second window, opens only what it was given.
  if (files.isEmpty() && !newInstance) window.reopenLastSession();
  window.show();
  // Ending the session by a signal keeps unsaved edits as recovery copies
  // and ends the run's programs.
  tovaro::TerminationWatcher termination;
  QObject::connect(&termination, &tovaro::TerminationWatcher::terminationRequested, &window,
                   [&](int signalNumber) {
                     window.endSession();
                     window.pipeline().endForExit();
                     app.exit(128 + signalNumber);
                   });
  return app.exec();
}
