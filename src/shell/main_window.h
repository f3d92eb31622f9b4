// The program's main window. It wires the subsystems together; the work is
// done in them. The constructor runs the start-up sequence, one method per
// step, in onMainWindowCreated.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "assist/edit_range.h"
#include "editor/editor_instances.h"
#include "editor/scintilla_editor.h"
#include "shell/main_window_controls.h"

class QMenu;

namespace tovaro {

class BuildOptionsBar;
class ChangeMarker;
class CodeCompletion;
class CompileServerLauncher;
class DropTarget;
class EditorEventRoutines;
class CloseGuard;
class FindBar;
class ErrorLinks;
class ExternalChangeWatcher;
class FileOpener;
class FileSaver;
class KeywordTip;
class LineMarker;
class MainWindowRunHost;
class NavigatorBar;
class OutputPane;
class RecentFiles;
class RecoveryKeeper;
class RunPipeline;
class SplitterBar;
class TabDocuments;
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
  const ScintillaEditor& editor() const { return m_editor; }
  EditorRegistry& editors() { return m_editors; }
  TabDocuments& tabs() { return *m_tabs; }
  FileOpener& opener() { return *m_opener; }
  FileSaver& saver() { return *m_saver; }
  WindowFrame& frame() { return *m_frame; }
  const MainWindowControls& controls() const { return m_controls; }
  OutputPane* outputPane() const { return m_controls.outputPane; }
  BuildOptionsBar& buildOptions() { return *m_buildOptions; }
  NavigatorBar& navigator() { return *m_navigator; }
  LineMarker& lineMarker() { return *m_lineMarker; }
  RunPipeline& pipeline() { return *m_pipeline; }
  // The warm compiler's starter; null when the compile server is off.
  CompileServerLauncher* compileServer() const { return m_compileServer.get(); }
  CodeCompletion& completion() { return *m_completion; }
  KeywordTip& keywordTip() { return *m_keywordTip; }
  EditorEventRoutines& editorRoutines() { return *m_editorRoutines; }
  CloseGuard& closeGuard() { return *m_closeGuard; }
  RecoveryKeeper& recovery() { return *m_recovery; }
  ErrorLinks& errorLinks() { return *m_errorLinks; }
  ExternalChangeWatcher& externalChanges() { return *m_externalChanges; }
  // The session ends (a termination signal, the session manager): recovery
  // copies of unsaved tabs are written, and closing asks nothing.
  void endSession();
  // Closes tab `tab` (1 and up) after the unsaved-edits question.
  void closeTab(int tab);
  // Makes the next (+1) or previous (-1) selectable tab current, around the end.
  void cycleTabs(int step);
  // Appends one line to the output pane.
  void reportLine(const QString& line);

  // Places the panes for the window's size, the output pane's width and the
  // navigator bar; runs whenever one of them changes.
  void applyLayout();
  int outputPaneWidth() const;
  void setOutputPaneWidth(int width);
  SplitterBar* splitter() const { return m_splitter; }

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
  void setUpCompileServer(const std::optional<std::string>& javaHome);

  void connectControls();
  void setUpCloseGuard();
  void setUpTabCommands();
  void setUpErrorLinks();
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
  MainWindowControls m_controls;
  ScintillaEditor m_editor;
  WindowFrame* m_frame = nullptr;
  DropTarget* m_dropTarget = nullptr;
  BuildOptionsBar* m_buildOptions = nullptr;
  FindBar* m_findBar = nullptr;  // a child of the editors' host
  SplitterBar* m_splitter = nullptr;
  bool m_shownOnce = false;
  std::unique_ptr<RecentFiles> m_recentFiles;
  // Code assistance, bound to the editor's events: it outlives the entries
  // that route the events to it.
  EditRange m_editRange;
  std::unique_ptr<CodeCompletion> m_completion;
  std::unique_ptr<KeywordTip> m_keywordTip;
  std::unique_ptr<EditorEventRoutines> m_editorRoutines;
  EditorRegistry m_editors;
  // The document list releases its documents while the editor still exists;
  // the parts that hold the list go before it.
  std::unique_ptr<TabDocuments> m_tabs;
  std::unique_ptr<FileOpener> m_opener;
  std::unique_ptr<FileSaver> m_saver;
  std::unique_ptr<LineMarker> m_lineMarker;
  std::unique_ptr<NavigatorBar> m_navigator;
  std::unique_ptr<ChangeMarker> m_changeMarker;
  // The pipeline ends a running shell and every program it started before
  // its host and the compile server go. The compile server leaves by itself
  // once this process has ended.
  std::unique_ptr<MainWindowRunHost> m_runHost;
  std::unique_ptr<CompileServerLauncher> m_compileServer;
  std::unique_ptr<RunPipeline> m_pipeline;
  std::unique_ptr<UnsavedTabs> m_unsavedTabs;
  std::unique_ptr<RecoveryKeeper> m_recovery;
  std::unique_ptr<CloseGuard> m_closeGuard;
  std::unique_ptr<ErrorLinks> m_errorLinks;
  std::unique_ptr<ExternalChangeWatcher> m_externalChanges;
};

}  // namespace tovaro
