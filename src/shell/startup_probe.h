// Start-up timing for measurements: with TOVARO_STARTUP_PROBE set, prints to
// standard error how long after process start the window was first painted
// and, when files were given, the editor first painted after the first file
// opened. With the value "quit" the program then ends. It first prints the
// colour file and the tip folder the program reads.
#pragma once

#include <QObject>
#include <chrono>

class QWidget;

namespace tovaro {

class FileOpener;

class StartupProbe : public QObject {
  Q_OBJECT
 public:
  // nullptr unless TOVARO_STARTUP_PROBE is set.
  static StartupProbe* install(QWidget* window, QWidget* editorViewport, FileOpener* opener, bool waitForFile,
                               std::chrono::steady_clock::time_point mainEntered);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  StartupProbe(QWidget* window, QWidget* editorViewport, bool waitForFile, bool quit,
               std::chrono::steady_clock::time_point mainEntered);
  void print(const char* what) const;
  void finishIfDone();

  QWidget* window_;
  QWidget* viewport_;
  bool waitForFile_;
  bool fileOpened_ = false;
  bool windowShown_ = false;
  bool fileShown_ = false;
  bool quit_;
  std::chrono::steady_clock::time_point mainEntered_;
};

}  // namespace tovaro
