#include "shell/main_window.h"

#include <Qsci/qsciscintillabase.h>
#include <unistd.h>

#include <QFileDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <optional>
#include <filesystem>

#include "assist/code_completion.h"
#include "assist/editor_event_routines.h"
#include "assist/keyword_tip.h"
#include "build/compile_server_launcher.h"
#include "build/compile_server_place.h"
#include "build/java_environment.h"
#include "build/output_pane.h"
#include "build/run_pipeline.h"
#include "common/data_folders.h"
#include "common/run_directory.h"
#include "editor/build_editors.h"
#include "editor/colour_editor_window.h"
#include "editor/colour_scheme_menu.h"
#include "editor/editor_host.h"
#include "editor/editor_instances.h"
#include "editor/highlighter.h"
#include "project/build_options_bar.h"
#include "project/change_marker.h"
#include "project/external_change_watcher.h"
#include "project/file_dialog.h"
#include "project/file_opener.h"
#include "project/file_saver.h"
#include "project/line_marker.h"
#include "project/navigator_bar.h"
#include "project/new_project_window.h"
#include "project/recent_files.h"
#include "project/recovery_keeper.h"
#include "project/tab_documents.h"
#include "project/tab_strip.h"
#include "project/unsaved_tabs.h"
#include "shell/close_guard.h"
#include "shell/drop_target.h"
#include "shell/error_links.h"
#include "shell/icons.h"
#include "shell/layout_formulas.h"
#include "shell/main_window_run_host.h"
#include "shell/notice_text.h"
#include "shell/pane_width_setting.h"
#include "shell/splitter_bar.h"
#include "shell/style_sheet.h"
#include "shell/toolbar.h"
#include "shell/toolbar_menus.h"
#include "shell/window_frame.h"
#include "shell/window_shadow.h"
#include "version.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

// After the first paint and the files named at start have had their turn.
constexpr int kWarmCompilerDelayMs = 500;

PaneRect paneRect(const QWidget* widget) {
  QRect g = widget->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

QRect qRect(const PaneRect& r) { return QRect(r.left, r.top, r.width, r.height); }

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("MainWindow");
  setWindowTitle(QStringLiteral("V" TOVARO_VERSION "Tovaro"));
  setWindowIcon(programIcon());
  setWindowFlag(Qt::FramelessWindowHint);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(mainWindowStyleSheet());
  setMinimumSize(400, 300);
  setGeometry(50, 50, 1218, 700);

  m_controls = createMainWindowControls(this);
  m_frame = new WindowFrame(this);
  connectControls();
  onMainWindowCreated();
  installShortcuts();
  setUpCloseGuard();
  setUpTabCommands();
  setUpErrorLinks();
  setUpFindBar();
  setUpRecentFiles();
}

// The members go in the order of their declaration (see there).
MainWindow::~MainWindow() = default;

void MainWindow::onMainWindowCreated() {
  setUpShadows();
  setUpEditors();
  bindEditorEvents();
  configureVisibleEditor();
  setUpSplitter();
  registerDropTarget();
  openNoticeTab();
  loadBuildOptionsBar();
  loadNavigatorBar();
  setRunButtonIcon();
  setUpRunPipeline();
  setUpJavaEnvironment();
  applyLayout();
}

// The frameless window and the system completion list cast shadows where the
// desktop composites; elsewhere nothing changes.
void MainWindow::setUpShadows() {
  setWindowShadow(this, 0, 5);
  setWindowShadow(m_controls.systemCompletionList, 0x808080, 3);
}

void MainWindow::setUpEditors() {
  m_editor = buildEditors(m_editors, m_controls.editorHost,
                          [](const ScintillaEditor& ed, sptr start, sptr end) { highlightRange(ed, start, end); });
  m_controls.editorHost->raise();

  m_tabs = std::make_unique<TabDocuments>(m_controls.tabStrip, m_editor);
  auto report = [this](const QString& line) { reportLine(line); };
  m_opener = std::make_unique<FileOpener>(*m_tabs, report);
  m_saver = std::make_unique<FileSaver>(*m_tabs, report);
}

// Code assistance: completion, keyword tips and the routines bound to the
// visible editor's events.
void MainWindow::bindEditorEvents() {
  CodeCompletion::Parts lists;
  lists.tabs = m_tabs.get();
  lists.window = this;
  lists.editorHost = m_controls.editorHost;
  lists.systemList = m_controls.systemCompletionList;
  lists.userList = m_controls.completionList;
  m_completion = std::make_unique<CodeCompletion>(lists, m_editor, m_editRange);
  // The list's count on 超级按钮EX5 is part of the layout.
  m_completion->setListCountChanged([this] { m_controls.layoutTimer->start(); });
  m_keywordTip = std::make_unique<KeywordTip>(m_editor, runPath("libs"));

  EditorEventRoutines::Parts parts;
  parts.tabs = m_tabs.get();
  parts.completion = m_completion.get();
  parts.keywordTip = m_keywordTip.get();
  parts.editRange = &m_editRange;
  parts.lineMarker = [this] { return m_lineMarker.get(); };
  m_editorRoutines = std::make_unique<EditorEventRoutines>(parts, m_editor);
  m_editorRoutines->bindTo(m_editors, 1);
}

void MainWindow::configureVisibleEditor() {
  m_editor.send(Sci::SCI_MARKERDEFINE, 0, Sci::SC_MARK_ARROW);
  m_editor.markerSetBack(0, 255);
  m_editor.markerSetFore(0, 255);
  m_editor.setMouseDwellTime(500);
  m_editor.setCallTipBack(0);
  m_editor.setCallTipFore(0x66D8FF);
  m_editor.setCallTipForeHighlight(0xC06000);
}

// The draggable bar between the tab area and the output pane lies over
// 分隔条1 and resizes the tab strip and the output pane; the output pane's
// width is remembered for the next start.
void MainWindow::setUpSplitter() {
  const MainWindowControls& c = m_controls;
  if (std::optional<int> remembered = rememberedOutputPaneWidth()) {
    // A width remembered on a wider screen still leaves the bar in the window.
    int widest = std::max(0, width() - c.splitterPlace->width() - 16);
    c.outputPane->resize(std::min(*remembered, widest), c.outputPane->height());
  }
  m_splitter = new SplitterBar(this);
  QRect place = c.splitterPlace->geometry();
  const QColor grey(128, 128, 128);
  m_splitter->init(this, grey, place.x(), place.y(), place.width(), place.height(), kVerticalBar, grey);
  m_splitter->attachPanes(1, c.tabStrip, c.outputPane);
  connect(m_splitter, &SplitterBar::dragApplied, this, [this] {
    rememberOutputPaneWidth(m_controls.outputPane->width());
    applyLayout();
  });
  // The count on 超级按钮EX5 follows the system completion list.
  QAbstractItemModel* list = c.systemCompletionList->model();
  for (auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(list, change, c.layoutTimer, qOverload<>(&QTimer::start));
  connect(list, &QAbstractItemModel::modelReset, c.layoutTimer, qOverload<>(&QTimer::start));
  // The panes take their places at once; the navigator bar, not made yet,
  // joins with the layout that ends the start-up sequence.
  applyLayout();
}

void MainWindow::registerDropTarget() {
  m_dropTarget = new DropTarget(this);
  m_dropTarget->registerWindow(this, [this](const QString& path) { onFileDropped(path); });
  m_dropTarget->addArea(m_editor.window()->viewport());
}

void MainWindow::openNoticeTab() {
  m_opener->setPendingPath(std::string());
  m_opener->openPendingFile();
  m_editor.insertText(noticeText(), 0);
  m_controls.tabStrip->setTitle(kNoticeTab, QStringLiteral("更新告示"));
  m_editor.send(Sci::SCI_EMPTYUNDOBUFFER);
  m_editor.readOnly(true);
  m_editor.grabFocus();
  m_editor.setSelection(1, 99999);
}

void MainWindow::loadBuildOptionsBar() {
  m_buildOptions = new BuildOptionsBar(this);
  m_buildOptions->move(310, 7);
  m_buildOptions->show();
}

// The navigator, the line marker it shares with the compiler messages, and
// the unsaved-change marker on 类名.
void MainWindow::loadNavigatorBar() {
  m_lineMarker = std::make_unique<LineMarker>(m_editor);
  m_navigator = std::make_unique<NavigatorBar>(*m_tabs, *m_lineMarker, this);
  m_navigator->move(2, 90);
  m_navigator->show();
  m_changeMarker =
      std::make_unique<ChangeMarker>(*m_tabs, m_controls.className, m_controls.unsavedMarkerTimer, this);
}

void MainWindow::setRunButtonIcon() {
  m_controls.runButton->setIcon(runIcon());
  m_controls.runButton->setIconSize(QSize(16, 16));
}

void MainWindow::setUpRunPipeline() {
  MainWindowRunHost::Parts parts;
  parts.tabs = m_tabs.get();
  parts.opener = m_opener.get();
  parts.changeMarker = m_changeMarker.get();
  parts.buildOptions = m_buildOptions;
  parts.lineMarker = m_lineMarker.get();
  parts.outputPane = m_controls.outputPane;
  parts.runButton = m_controls.runButton;
  parts.errorCountButton = m_controls.errorCountButton;
  m_runHost = std::make_unique<MainWindowRunHost>(parts);
  m_pipeline = std::make_unique<RunPipeline>(*m_runHost);
  connect(m_controls.runButton, &QPushButton::clicked, m_pipeline.get(), &RunPipeline::onRunButtonClicked);
}

// Without a JDK a run says so in the output pane (the pipeline shows the line).
void MainWindow::setUpJavaEnvironment() {
  JavaEnvironment environment = tovaro::setUpJavaEnvironment();
  m_pipeline->setJavaEnvironment(environment);
  setUpCompileServer(environment.javaHome);
}

// Compiles go through tqc to the warm compile server when the run directory
// has both and the setting does not turn it off; else javac runs as ever.
void MainWindow::setUpCompileServer(const std::optional<std::string>& javaHome) {
  std::string client = runPath("tqc");
  std::string classes = runPath(kCompileServerFolder);
  std::string javac = javaHome ? realPath(*javaHome + "/bin/javac") : "";
  if (!compileServerEnabled() || javac.empty() || ::access(client.c_str(), X_OK) != 0 ||
      !std::filesystem::exists(classes + "/CompileServer.class"))
    return;
  // The shell's tqc leaves starting the server to us, and the server leaves with us.
  ::setenv(kIdePidVariable, std::to_string(::getpid()).c_str(), 1);
  m_compileServer = std::make_unique<CompileServerLauncher>(
      CompileServerStart{javac, classes, "", compileServerIdleSeconds(), ::getpid()});
  m_pipeline->useCompileServer(client, m_compileServer.get());
}

void MainWindow::connectControls() {
  connect(m_controls.toolbar, &Toolbar::itemClicked, this, &MainWindow::onToolbarItemClicked);
  connect(m_controls.minimiseButton, &QPushButton::clicked, this, [this] { m_frame->minimise(); });
  connect(m_controls.maximiseButton, &QPushButton::clicked, this, [this] { m_frame->toggleMaximised(); });
  connect(m_controls.closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(m_controls.layoutTimer, &QTimer::timeout, this, &MainWindow::applyLayout);
  // Right-click menus: recent files and the examples on item 5, the colour
  // schemes on item 11.
  auto documents = [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(); };
  auto open = [this](const std::string& path) { m_opener->scheduleOpen(path); };
  auto report = [this](const QString& line) { reportLine(line); };
  installRightClickMenu(m_controls.toolbar->itemButton(Toolbar::kOpenSource),
                        {[this](QMenu& menu) { addRecentFiles(menu); },
                         examplesSection(dataPath("examples"), documents, open, report)});
  auto schemes = [report](QMenu& menu) {
    addColourSchemeEntries(menu, [report](const QString& name, bool remembered) {
      report(colourSchemeChosenText(name, remembered));
    });
  };
  installRightClickMenu(m_controls.toolbar->itemButton(Toolbar::kColours), {schemes});
}

void MainWindow::installShortcuts() {
  auto shortcut = [this](const QKeySequence& keys, auto action) {
    auto* s = new QShortcut(keys, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, action);
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { m_saver->saveCurrentTab(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { m_saver->saveAllTabs(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openSourceFileWithDialog(); });
}

void MainWindow::onToolbarItemClicked(int item) {
  switch (item) {
    case Toolbar::kFirstFile:
      m_tabs->selectTab(kNoticeTab + 1);
      m_tabs->focusEditorAndSelect();
      break;
    case Toolbar::kLastFile:
      m_tabs->selectTab(m_tabs->count() - 1);
      m_tabs->focusEditorAndSelect();
      break;
    case Toolbar::kNewProject:
      showNewProjectWindow();
      break;
    case Toolbar::kOpenSource:
      openSourceFileWithDialog();
      break;
    case Toolbar::kOpenProjectFolder:
      openProjectFolderWithDialog();
      break;
    case Toolbar::kSave:
      m_saver->saveCurrentTab();
      break;
    case Toolbar::kSaveAll:
      m_saver->saveAllTabs();
      break;
    case Toolbar::kColours:
      showColourEditor();
      break;
    default:
      break;
  }
}

void MainWindow::openSourceFileWithDialog() {
  FileDialog dialog;
  dialog.setFlags(FileDialog::kExplorer | FileDialog::kAllowMultiSelect);
  dialog.setFilter(QStringLiteral("tq,java|*.tq;*.java;"));
  dialog.setTitle(QStringLiteral("打开Tovaro源码"));
  dialog.setInitialFolder(QString::fromStdString(m_opener->pendingPath()));
  QString chosen = dialog.showOpen(this);
  activateWindow();  // back from the dialog: the keys are the window's again
  if (chosen.isEmpty()) return;
  // Several chosen files open in a tab each, in the order given.
  for (const QString& path : dialog.results()) m_opener->scheduleOpen(path.toStdString());
}

void MainWindow::openProjectFolderWithDialog() {
  QFileDialog dialog(this, QStringLiteral("浏览工程项目文件夹"),
                     QString::fromStdString(m_opener->pendingPath()));
  dialog.setObjectName("folderDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  std::string folder;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    folder = dialog.selectedFiles().front().toStdString();
  activateWindow();
  m_opener->setPendingPath(folder);
  if (!folder.empty()) m_opener->loadProjectFolder(folder);
}

void MainWindow::showNewProjectWindow() {
  NewProjectWindow window(this);
  connect(&window, &NewProjectWindow::projectCreated, this,
          [this](const QString& path) { m_opener->scheduleOpen(path.toStdString()); });
  window.exec();
  activateWindow();
}

void MainWindow::showColourEditor() {
  ColourEditorWindow window(this);
  window.exec();
}

void MainWindow::onFileDropped(const QString& path) {
  std::string copy = path.toStdString();
  m_opener->requestOpenFile(copy);
}

void MainWindow::reportLine(const QString& line) {
  m_controls.outputPane->appendOutput((line + QLatin1Char('\n')).toStdString());
  m_controls.outputPane->flushOutput();
}

int MainWindow::outputPaneWidth() const { return m_controls.outputPane->width(); }

void MainWindow::setOutputPaneWidth(int width) {
  m_controls.outputPane->resize(width, m_controls.outputPane->height());
  applyLayout();
}

// F5 runs and stops like the run button. It arrives here when the widget
// with the keys leaves it alone, so the editor's key routines see it first.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
    m_pipeline->onRunButtonClicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The compile server warms up once the window is on screen, so it never
// delays the start; the first run starts it if this has not.
void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_shownOnce || !m_compileServer) return;
  m_shownOnce = true;
  QTimer::singleShot(kWarmCompilerDelayMs, this, [this] { m_compileServer->ensureStarted(runDirectory()); });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  onMainWindowResized();
}

// The size is one of the layout's inputs: the whole layout follows at once.
void MainWindow::onMainWindowResized() { applyLayout(); }

// Moves that land where a widget already is change nothing, so running
// again with unchanged inputs does no work.
void MainWindow::applyLayout() {
  const MainWindowControls& c = m_controls;
  QWidget* firstBox = m_navigator ? m_navigator->methodsBox() : nullptr;
  MainLayout layout = computeMainLayout(width(), height(), c.outputPane->width(), paneRect(c.tabStrip),
                                        paneRect(c.splitterPlace), m_navigator ? m_navigator->height() : 0,
                                        firstBox ? firstBox->x() : 0);
  c.tabStrip->setGeometry(qRect(layout.tabStrip));
  QString count = QString::number(c.systemCompletionList->topLevelItemCount());
  if (c.completionCountButton->text() != count) c.completionCountButton->setText(count);
  c.editorHost->setGeometry(qRect(layout.editorHost));
  // The bar spreads its boxes by the same formulas when its width changes.
  if (m_navigator) m_navigator->setGeometry(qRect(layout.navigator));
  c.className->move(layout.classNameLeft, c.className->y());
  c.windowButtons->move(layout.windowButtonsLeft, c.windowButtons->y());
  c.splitterPlace->setGeometry(qRect(layout.splitter));
  if (m_splitter)
    m_splitter->moveTo(layout.splitter.left, layout.splitter.top, layout.splitter.width,
                       layout.splitter.height);
  c.outputPane->setGeometry(qRect(layout.outputPane));
  if (c.tabStrip->headersVisible() != layout.tabHeadersVisible)
    c.tabStrip->setHeadersVisible(layout.tabHeadersVisible);
}

}  // namespace tovaro
