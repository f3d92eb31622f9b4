// The program's main window. It wires the subsystems together; the work is
// done in them. The constructor runs the start-up sequence, one method per
// step, in onMainWindowCreated.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "assist/edit_range.h"
#include "editor/editor_registry.h"
#include "editor/scintilla_editor.h"
#include "shell/main_window_controls.h"

class QMenu;

namespace tovaro {

class BuildOptionsBar;
class ChangeMarker;
class CodeCompletion;
class CompileServerLauncher;
class DebugController;
class DropTarget;
class EditorContextMenu;
class EditorEventRoutines;
class CloseGuard;
class FindBar;
class ErrorLinks;
class ExternalChangeWatcher;
class FileOpener;
class FileSaver;
class KeywordTip;
class LastSession;
class LineMarker;
class MainWindowRunHost;
class NavigatorBar;
class OutputPane;
class RecentFiles;
class RecoveryKeeper;
class RunPipeline;
class SplitterBar;
class TabDocuments;
class TabKinds;
class TypingCheck;
class UnsavedTabs;
class WindowFrame;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Toolbar dispatch: 1-based item index; separators and unknown items do nothing.
  void onToolbarItemClicked(int item);
  // A file dropped onto the window (also used for command-line files).
  void onFileDropped(const QString& path);

  // What the other subsystems work with.
  const ScintillaEditor& editor() const { return editor_; }
  EditorRegistry& editors() { return editors_; }
  TabDocuments& tabs() { return *tabs_; }
  FileOpener& opener() { return *opener_; }
  WindowFrame& frame() { return *frame_; }
  const MainWindowControls& controls() const { return controls_; }
  OutputPane* outputPane() const { return controls_.outputPane; }
  BuildOptionsBar& buildOptions() { return *buildOptions_; }
  LineMarker& lineMarker() { return *lineMarker_; }
  RunPipeline& pipeline() { return *pipeline_; }
  DebugController& debugger() { return *debugger_; }
  // The warm compiler's starter; null when the compile server is off.
  CompileServerLauncher* compileServer() const { return compileServer_.get(); }
  CodeCompletion& completion() { return *completion_; }
  KeywordTip& keywordTip() { return *keywordTip_; }
  EditorEventRoutines& editorRoutines() { return *editorRoutines_; }
  RecoveryKeeper& recovery() { return *recovery_; }
  // The check while typing; null when the compile server is off.
  TypingCheck* typingCheck() const { return typingCheck_.get(); }
  ExternalChangeWatcher& externalChanges() { return *externalChanges_; }
  // The session ends (a termination signal, the session manager): recovery
  // copies of unsaved tabs are written, and closing asks nothing.
  void endSession();
  // Opens the files that were open when the last window closed (see LastSession).
  void reopenLastSession();
  // Closes tab `tab` (1 and up) after the unsaved-edits question.
  void closeTab(int tab);
  // Makes the next (+1) or previous (-1) selectable tab current, around the end.
  void cycleTabs(int step);
  // Appends one line to the output pane.
  void reportLine(const QString& line);
  // Applies the chosen colour scheme to the editors and the window.
  void applyColourScheme();

  // Places the panes for the window's size, the output pane's width and the
  // navigator bar; runs whenever one of them changes.
  void applyLayout();
  int outputPaneWidth() const;
  void setOutputPaneWidth(int width);
  SplitterBar* splitter() const { return splitter_; }
  // The editor's right-click menu, to which features add their entries.
  EditorContextMenu& editorMenu() { return *editorMenu_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The start-up sequence, in this order.
  void onMainWindowCreated();
  void setUpShadows();
  void setUpEditors();
  void bindEditorEvents();
  void configureVisibleEditor();
  void setUpSplitter();
  void onMainWindowResized();
  void registerDropTarget();
  void openNoticeTab();
  void loadBuildOptionsBar();
  void loadNavigatorBar();
  void setRunButtonIcon();
  void setUpRunPipeline();
  void setUpJavaEnvironment();
  void reportInputMethodProblem();
  void setUpCompileServer(const std::optional<std::string>& javaHome);
  void setUpDebugger(const std::optional<std::string>& javaHome);

  void connectControls();
  void setUpCloseGuard();
  void setUpTabCommands();
  void setUpErrorLinks();
  void setUpTypingCheck(const std::string& javacRealPath);
  void setUpFindBar();
  void setUpRecentFiles();
  void showRecentFiles(const QPoint& at);
  void addRecentFiles(QMenu& menu);
  void goToLine();
  void installShortcuts();
  void openSourceFileWithDialog();
  void openProjectFolderWithDialog();
  void showNewProjectWindow();
  void showColourEditor();

  // Members go in the reverse order of their declaration, the widgets below
  // (children of the window) after all of them.
  MainWindowControls controls_;
  ScintillaEditor editor_;
  WindowFrame* frame_ = nullptr;
  DropTarget* dropTarget_ = nullptr;
  BuildOptionsBar* buildOptions_ = nullptr;
  FindBar* findBar_ = nullptr;               // a child of the editors' host
  EditorContextMenu* editorMenu_ = nullptr;  // a child of the editor
  SplitterBar* splitter_ = nullptr;
  bool shownOnce_ = false;
  std::unique_ptr<RecentFiles> recentFiles_;
  // Code assistance, bound to the editor's events: it outlives the entries
  // that route the events to it.
  EditRange editRange_;
  std::unique_ptr<CodeCompletion> completion_;
  std::unique_ptr<KeywordTip> keywordTip_;
  std::unique_ptr<EditorEventRoutines> editorRoutines_;
  EditorRegistry editors_;
  // The document list releases its documents while the editor still exists;
  // the parts that hold the list go before it.
  std::unique_ptr<TabDocuments> tabs_;
  std::unique_ptr<FileOpener> opener_;
  std::unique_ptr<FileSaver> saver_;
  std::unique_ptr<LineMarker> lineMarker_;
  std::unique_ptr<NavigatorBar> navigator_;
  std::unique_ptr<ChangeMarker> changeMarker_;
  std::unique_ptr<TabKinds> tabKinds_;
  // The pipeline ends a running shell and every program it started before
  // its host and the compile server go. The compile server leaves by itself
  // once this process has ended.
  std::unique_ptr<MainWindowRunHost> runHost_;
  std::unique_ptr<CompileServerLauncher> compileServer_;
  std::unique_ptr<RunPipeline> pipeline_;
  std::unique_ptr<DebugController> debugger_;
  std::unique_ptr<TypingCheck> typingCheck_;
  std::unique_ptr<UnsavedTabs> unsavedTabs_;
  std::unique_ptr<RecoveryKeeper> recovery_;
  std::unique_ptr<CloseGuard> closeGuard_;
  std::unique_ptr<LastSession> lastSession_;
  std::unique_ptr<ErrorLinks> errorLinks_;
  std::unique_ptr<ExternalChangeWatcher> externalChanges_;
};

}  // namespace tovaro
