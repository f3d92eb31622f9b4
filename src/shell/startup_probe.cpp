/*
 * Reports start-up times on stderr by watching for paint events. It does nothing unless an
 * environment variable is set; then a probe owned by the window filters the events of the window
 * and the editor viewport. It prints the window's first paint and the viewport's first paint after
 * a file was opened, and can end the program once the awaited paints have come.
 */
#include "shell/startup_probe.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "common/core/data_folders.h"
#include "editor/core/colour_files.h"
#include "project/file_opener.h"

namespace tovaro {
namespace {

// Milliseconds since the process started (kernel start time, 10 ms steps).
double msSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  std::getline(stat, line);
  // The program name stands in parentheses and may itself hold spaces or parentheses, so fields
  // are counted only from the last one.
  auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  // The text after the name starts at field 3. The loop leaves field 22 in `field`: the start time
  // in clock ticks since boot.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  // At 100 ticks a second, 12345 ticks become 123.45 seconds.
  double startSeconds = std::strtod(field.c_str(), nullptr) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  // Like the start time, this clock runs from boot and includes time spent suspended, so the two
  // can be subtracted.
  timespec now{};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  return (static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - startSeconds) * 1000.0;
}

}  // namespace

StartupProbe* StartupProbe::install(QWidget* window, QWidget* editorViewport, FileOpener* opener,
                                    bool waitForFile, std::chrono::steady_clock::time_point mainEntered) {
  const char* value = std::getenv("TOVARO_STARTUP_PROBE");
  // An empty value counts as unset.
  if (!value || !*value) return nullptr;
  // Where the data came from, so an installed program can be checked.
  std::fprintf(stderr, "startup: colour file %s\nstartup: tip folder %s\n", colourFileToRead().c_str(),
               dataPath("libs").c_str());
  auto* probe =
      new StartupProbe(window, editorViewport, waitForFile, std::strcmp(value, "quit") == 0, mainEntered);
  connect(opener, &FileOpener::fileOpened, probe, [probe] { probe->fileOpened_ = true; });
  return probe;
}

StartupProbe::StartupProbe(QWidget* window, QWidget* editorViewport, bool waitForFile, bool quit,
                           std::chrono::steady_clock::time_point mainEntered)
    : QObject(window),
      window_(window),
      viewport_(editorViewport),
      waitForFile_(waitForFile),
      quit_(quit),
      mainEntered_(mainEntered) {
  window->installEventFilter(this);
  editorViewport->installEventFilter(this);
}

void StartupProbe::print(const char* what) const {
  double sinceMain =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainEntered_).count();
  std::fprintf(stderr, "startup: %s %.1f ms after main(), %.0f ms after process start\n", what, sinceMain,
               msSinceProcessStart());
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
  // Returning false here and at the end lets the widgets handle their events as usual; the probe
  // only looks on.
  if (event->type() != QEvent::Paint) return false;
  if (watched == window_ && !windowShown_) {
    windowShown_ = true;
    print("window painted");
    finishIfDone();
  } else if (watched == viewport_ && fileOpened_ && !fileShown_) {
    // Viewport paints before fileOpened_ is set show no file yet and are not counted.
    fileShown_ = true;
    print("first file painted");
    finishIfDone();
  }
  return false;
}

void StartupProbe::finishIfDone() {
  if (!quit_ || !windowShown_ || (waitForFile_ && !fileShown_)) return;
  // Queued rather than called directly, because the filter runs before the widget has handled this
  // paint.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

}  // namespace tovaro
