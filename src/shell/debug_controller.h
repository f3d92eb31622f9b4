// The debugger as the user meets it: the keys (F9 breakpoint, Ctrl+F5
// start, F8 continue, F10 over, F11 into, Shift+F11 out), the debug
// session (in the warm compile server, else in a helper process), the paused line in the editor (opening its
// file when no tab holds it) and the variables pane, which shows only while a debug run goes on. The run
// itself is the run pipeline's: a debug run is a run whose compile keeps local variables and whose program
// waits for the helper.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "editor/scintilla_editor.h"
#include "runner/core/compile_server_place.h"
#include "runner/core/debug_protocol.h"

class QKeyEvent;
class QMenu;
class QWidget;

namespace tovaro {

class Breakpoints;
class DebugPane;
class DebugSession;
class FileOpener;
class RunPipeline;
class TabDocuments;

class DebugController : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    TabDocuments* tabs = nullptr;
    FileOpener* opener = nullptr;
    RunPipeline* pipeline = nullptr;
    QWidget* paneParent = nullptr;                    // the main window
    std::function<void(const QString& line)> report;  // one output-pane line
    std::function<void()> layoutChanged;              // the pane was shown or hidden
    // The warm compile server that hosts debug sessions, if the IDE keeps one.
    std::function<std::optional<CompileServerAddress>()> compileServer;
  };
  // `javaHome`: the JDK that runs the helper (none: a debug run says what a run says).
  DebugController(const Parts& parts, const ScintillaEditor& editor, std::optional<std::string> javaHome,
                  QObject* parent = nullptr);
  ~DebugController() override;

  // The debugger's keys; false for any other key.
  bool handleKey(const QKeyEvent* event);
  // Ctrl+F5: a debug run of the current tab (nothing while a run is active).
  void startDebugging();
  // The run button's menu entry.
  void addMenuEntries(QMenu& menu);

  DebugPane* pane() const { return pane_; }
  DebugSession& session() { return *session_; }
  Breakpoints& breakpoints() { return *breakpoints_; }

 private:
  void sendBreakpoints();
  void onToggled(sptr document, int line, bool set);
  void onPaused(const DebugMessage& pause);
  void onResumed();
  void showFrameLine(const DebugFrame& frame);
  // Draws the paused line's markers in the shown document, if it is that file's.
  void refreshDebugLine();
  void endSession();
  std::string pathForSource(const std::string& source) const;
  int tabOfPath(const std::string& path) const;
  void showPane(bool show);

  Parts parts_;
  ScintillaEditor editor_;
  std::optional<std::string> javaHome_;
  std::string helperClasses_;  // the helper's classes, found when the window starts
  std::unique_ptr<DebugSession> session_;
  std::unique_ptr<Breakpoints> breakpoints_;
  DebugPane* pane_ = nullptr;  // a child of paneParent
  std::string debuggedPath_;   // the tab the debug run started from
  std::vector<DebugFrame> frames_;
  std::string shownPath_;  // the file and 0-based line shown as paused; "" while running
  int shownLine_ = -1;
};

}  // namespace tovaro
