// The program's main window. It wires the subsystems together; the work is
// done in them. The constructor runs the start-up sequence, one method per
// step, in onMainWindowCreated.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "editor/scintilla_editor.h"
#include "shell/main_window_controls.h"

namespace tovaro {

class BuildOptionsBar;
class ChangeMarker;
class DropTarget;
class FileOpener;
class FileSaver;
class LineMarker;
class MainWindowRunHost;
class NavigatorBar;
class OutputPane;
class RunPipeline;
class SplitterBar;
class TabDocuments;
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

  void connectControls();
  void installShortcuts();
  void openSourceFileWithDialog();
  void openProjectFolderWithDialog();
  void showNewProjectWindow();
  void showColourEditor();

  MainWindowControls m_controls;
  ScintillaEditor m_editor;
  WindowFrame* m_frame = nullptr;
  DropTarget* m_dropTarget = nullptr;
  std::unique_ptr<TabDocuments> m_tabs;
  std::unique_ptr<FileOpener> m_opener;
  std::unique_ptr<FileSaver> m_saver;
  BuildOptionsBar* m_buildOptions = nullptr;
  std::unique_ptr<LineMarker> m_lineMarker;
  NavigatorBar* m_navigator = nullptr;
  ChangeMarker* m_changeMarker = nullptr;
  std::unique_ptr<MainWindowRunHost> m_runHost;
  std::unique_ptr<RunPipeline> m_pipeline;
  SplitterBar* m_splitter = nullptr;
};

}  // namespace tovaro
