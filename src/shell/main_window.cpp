#include "shell/main_window.h"

#include <Qsci/qsciscintillabase.h>
#include <unistd.h>

#include <QFileDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "assist/code_completion.h"
#include "assist/editor_event_routines.h"
#include "assist/keyword_tip.h"
#include "assist/typing_check.h"
#include "common/core/data_folders.h"
#include "common/core/run_directory.h"
#include "common/window_frame.h"
#include "editor/build_editors.h"
#include "editor/colour_editor_window.h"
#include "editor/colour_scheme_menu.h"
#include "editor/core/colour_files.h"
#include "editor/editor_host.h"
#include "editor/editor_registry.h"
#include "editor/editor_style.h"
#include "editor/highlighter.h"
#include "editor/marker_numbers.h"
#include "project/build_options_bar.h"
#include "project/change_marker.h"
#include "project/core/recent_files.h"
#include "project/external_change_watcher.h"
#include "project/file_dialog.h"
#include "project/file_opener.h"
#include "project/file_saver.h"
#include "project/last_session.h"
#include "project/line_marker.h"
#include "project/navigator_bar.h"
#include "project/new_project_window.h"
#include "project/recovery_keeper.h"
#include "project/tab_documents.h"
#include "project/tab_kinds.h"
#include "project/tab_strip.h"
#include "project/unsaved_tabs.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/compile_server_place.h"
#include "runner/core/java_environment.h"
#include "runner/debug_pane.h"
#include "runner/output_pane.h"
#include "runner/run_pipeline.h"
#include "shell/close_guard.h"
#include "shell/core/layout_formulas.h"
#include "shell/core/notice_text.h"
#include "shell/debug_controller.h"
#include "shell/drop_target.h"
#include "shell/editor_zoom.h"
#include "shell/error_links.h"
#include "shell/icons.h"
#include "shell/input_method_check.h"
#include "shell/main_window_run_host.h"
#include "shell/pane_width_setting.h"
#include "shell/splitter_bar.h"
#include "shell/style_sheet.h"
#include "shell/toolbar.h"
#include "shell/toolbar_menus.h"
#include "shell/window_shadow.h"
#include "shell/window_shortcut.h"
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
  bool dark = colourSchemeOf(chosenColourFile()).dark;
  setStyleSheet(mainWindowStyleSheet(dark));
  setIconsForDarkGround(dark);
  setMinimumSize(kMinimumWindowWidth, kMinimumWindowHeight);
  setGeometry(50, 50, 1218, 700);

  controls_ = createMainWindowControls(this);
  frame_ = new WindowFrame(this);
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
  reportInputMethodProblem();
  applyLayout();
}

// Chinese cannot be typed when the environment asks for fcitx and Qt has no
// fcitx module; the user learns here which package to install.
void MainWindow::reportInputMethodProblem() {
  QString problem = inputMethodProblem();
  if (!problem.isEmpty()) reportLine(problem);
}

// The frameless window and the system completion list cast shadows where the
// desktop composites; elsewhere nothing changes.
void MainWindow::setUpShadows() {
  setWindowShadow(this, 0, 5);
  setWindowShadow(controls_.systemCompletionList, 0x808080, 3);
}

void MainWindow::setUpEditors() {
  editor_ = buildEditors(editors_, controls_.editorHost, [](const ScintillaEditor& ed, sptr start, sptr end) {
    highlightRange(ed, start, end);
  });
  controls_.editorHost->raise();

  tabs_ = std::make_unique<TabDocuments>(controls_.tabStrip, editor_);
  auto report = [this](const QString& line) { reportLine(line); };
  opener_ = std::make_unique<FileOpener>(*tabs_, report);
  saver_ = std::make_unique<FileSaver>(*tabs_, report);
}

// Code assistance: completion, keyword tips and the routines bound to the
// visible editor's events.
void MainWindow::bindEditorEvents() {
  CodeCompletion::Parts lists;
  lists.tabs = tabs_.get();
  lists.window = this;
  lists.editorHost = controls_.editorHost;
  lists.systemList = controls_.systemCompletionList;
  lists.userList = controls_.completionList;
  completion_ = std::make_unique<CodeCompletion>(lists, editor_, editRange_);
  // The list's count on the count button is part of the layout.
  completion_->setListCountChanged([this] { controls_.layoutTimer->start(); });
  keywordTip_ = std::make_unique<KeywordTip>(editor_, dataPath("libs"));

  EditorEventRoutines::Parts parts;
  parts.tabs = tabs_.get();
  parts.completion = completion_.get();
  parts.keywordTip = keywordTip_.get();
  parts.editRange = &editRange_;
  parts.lineMarker = [this] { return lineMarker_.get(); };
  parts.markTip = [this](sptr position, bool dwellEnd) {
    return typingCheck_ && typingCheck_->showTipAt(position, dwellEnd);
  };
  editorRoutines_ = std::make_unique<EditorEventRoutines>(parts, editor_);
  editorRoutines_->bindTo(editors_, 1);
}

void MainWindow::configureVisibleEditor() {
  editor_.send(Sci::SCI_MARKERDEFINE, kLineMarker, Sci::SC_MARK_ARROW);
  editor_.markerSetBack(kLineMarker, 255);
  editor_.markerSetFore(kLineMarker, 255);
  editor_.setMouseDwellTime(500);
  editor_.setCallTipBack(0);
  editor_.setCallTipFore(0x66D8FF);
  editor_.setCallTipForeHighlight(0xC06000);
}

// The draggable bar between the tab area and the output pane lies over
// the splitter's place and resizes the tab strip and the output pane; the output pane's
// width is remembered for the next start.
void MainWindow::setUpSplitter() {
  const MainWindowControls& c = controls_;
  if (std::optional<int> remembered = rememberedOutputPaneWidth()) {
    // A width remembered on a wider screen still leaves the bar in the window.
    int widest = std::max(0, width() - c.splitterPlace->width() - 16);
    c.outputPane->resize(std::min(*remembered, widest), c.outputPane->height());
  }
  splitter_ = new SplitterBar(this);
  QRect place = c.splitterPlace->geometry();
  const QColor grey(128, 128, 128);
  splitter_->init(this, grey, place.x(), place.y(), place.width(), place.height(), kVerticalBar, grey);
  splitter_->attachPanes(1, c.tabStrip, c.outputPane);
  if (QWidget* bar = splitter_->window()) bar->setToolTip(QStringLiteral("拖动可调整输出窗口的宽度"));
  connect(splitter_, &SplitterBar::dragApplied, this, [this] {
    rememberOutputPaneWidth(controls_.outputPane->width());
    applyLayout();
  });
  // The count on the count button follows the system completion list.
  QAbstractItemModel* list = c.systemCompletionList->model();
  for (auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(list, change, c.layoutTimer, qOverload<>(&QTimer::start));
  connect(list, &QAbstractItemModel::modelReset, c.layoutTimer, qOverload<>(&QTimer::start));
  // The panes take their places at once; the navigator bar, not made yet,
  // joins with the layout that ends the start-up sequence.
  applyLayout();
}

void MainWindow::registerDropTarget() {
  dropTarget_ = new DropTarget(this);
  dropTarget_->registerWindow(this, [this](const QString& path) { onFileDropped(path); });
  dropTarget_->addArea(editor_.window()->viewport());
}

void MainWindow::openNoticeTab() {
  opener_->setPendingPath(std::string());
  opener_->openPendingFile();
  editor_.insertText(noticeText(), kAtCaret);
  controls_.tabStrip->setTitle(kNoticeTab, QStringLiteral("更新告示"));
  editor_.send(Sci::SCI_EMPTYUNDOBUFFER);
  editor_.readOnly(true);
  tabs_->focusEditorAndSelect();
}

void MainWindow::loadBuildOptionsBar() {
  buildOptions_ = new BuildOptionsBar(this);
  buildOptions_->move(310, 7);
  buildOptions_->show();
  // In a narrow window the bar reaches under the window buttons; they stay on top.
  controls_.windowButtons->raise();
  tabKinds_ = std::make_unique<TabKinds>(*tabs_, *opener_, buildOptions_->kindBox());
}

// The navigator, the line marker it shares with the compiler messages, and
// the unsaved-change marker on the file-name button.
void MainWindow::loadNavigatorBar() {
  lineMarker_ = std::make_unique<LineMarker>(editor_);
  navigator_ = std::make_unique<NavigatorBar>(*tabs_, *lineMarker_, this);
  navigator_->move(2, 90);
  navigator_->show();
  changeMarker_ =
      std::make_unique<ChangeMarker>(*tabs_, controls_.fileNameButton, controls_.unsavedMarkerTimer, this);
}

void MainWindow::setRunButtonIcon() {
  controls_.runButton->setIcon(runIcon());
  controls_.runButton->setIconSize(QSize(16, 16));
}

void MainWindow::setUpRunPipeline() {
  MainWindowRunHost::Parts parts;
  parts.tabs = tabs_.get();
  parts.opener = opener_.get();
  parts.saver = saver_.get();
  parts.changeMarker = changeMarker_.get();
  parts.buildOptions = buildOptions_;
  parts.lineMarker = lineMarker_.get();
  parts.outputPane = controls_.outputPane;
  parts.runButton = controls_.runButton;
  parts.errorCountButton = controls_.errorCountButton;
  runHost_ = std::make_unique<MainWindowRunHost>(parts);
  pipeline_ = std::make_unique<RunPipeline>(*runHost_);
  connect(controls_.runButton, &QPushButton::clicked, pipeline_.get(), &RunPipeline::onRunButtonClicked);
  connect(editor_.window(), &QsciScintillaBase::SCN_MODIFYATTEMPTRO, pipeline_.get(),
          &RunPipeline::onLockedEditorTyped);
}

// Without a JDK a run says so in the output pane (the pipeline shows the line).
void MainWindow::setUpJavaEnvironment() {
  JavaEnvironment environment = tovaro::setUpJavaEnvironment(pipeline_->runEnvironment());
  pipeline_->setJavaEnvironment(environment);
  setUpCompileServer(environment.javaHome);
  setUpDebugger(environment.javaHome);
}

// Compiles go through tqc to the warm compile server when the run directory
// has both and the setting does not turn it off; else javac runs as ever.
void MainWindow::setUpCompileServer(const std::optional<std::string>& javaHome) {
  std::string client = runPath("tqc");
  std::string classes = dataPath(kCompileServerFolder);
  std::string javac = javaHome ? realPath(*javaHome + "/bin/javac") : "";
  if (!compileServerEnabled() || javac.empty() || ::access(client.c_str(), X_OK) != 0 ||
      !std::filesystem::exists(classes + "/CompileServer.class"))
    return;
  // The shell's tqc leaves starting the server to us, and the server leaves with us.
  EnvironmentStore& runs = pipeline_->runEnvironment();
  runs.set(kIdePidVariable, std::to_string(::getpid()));
  compileServer_ = std::make_unique<CompileServerLauncher>(
      CompileServerStart{javac, classes, "", compileServerIdleSeconds(), ::getpid(), runs.overrides()});
  pipeline_->useCompileServer(client, compileServer_.get());
  setUpTypingCheck(javac);
}

// The debugger shares the run pipeline; its pane shows in the output pane's
// place only while a debug run goes on.
void MainWindow::setUpDebugger(const std::optional<std::string>& javaHome) {
  DebugController::Parts parts;
  parts.tabs = tabs_.get();
  parts.opener = opener_.get();
  parts.pipeline = pipeline_.get();
  parts.paneParent = this;
  parts.report = [this](const QString& line) { reportLine(line); };
  parts.layoutChanged = [this] { applyLayout(); };
  if (compileServer_) {
    std::string javac = realPath(*javaHome + "/bin/javac");
    parts.compileServer = [this, javac] {
      return compileServerAddress(javac, realPath(runDirectory()), pipeline_->runEnvironment().overrides());
    };
  }
  debugger_ = std::make_unique<DebugController>(parts, editor_, javaHome);
  installRightClickMenu(controls_.runButton, {[this](QMenu& menu) { debugger_->addMenuEntries(menu); }});
}

void MainWindow::connectControls() {
  connect(controls_.toolbar, &Toolbar::itemClicked, this, &MainWindow::onToolbarItemClicked);
  connect(controls_.minimiseButton, &QPushButton::clicked, this, [this] { frame_->minimise(); });
  connect(controls_.maximiseButton, &QPushButton::clicked, this, [this] { frame_->toggleMaximised(); });
  connect(controls_.closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(controls_.layoutTimer, &QTimer::timeout, this, &MainWindow::applyLayout);
  // Right-click menus: recent files and the examples on item 5, the colour
  // schemes on item 11.
  auto documents = [] {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  };
  auto open = [this](const std::string& path) { opener_->scheduleOpen(path); };
  auto report = [this](const QString& line) { reportLine(line); };
  installRightClickMenu(controls_.toolbar->itemButton(Toolbar::kOpenSource),
                        {[this](QMenu& menu) { addRecentFiles(menu); },
                         examplesSection(dataPath("examples"), documents, open, report)});
  auto schemes = [this, report](QMenu& menu) {
    addColourSchemeEntries(menu, [this, report](const QString& name, bool remembered) {
      report(colourSchemeChosenText(name, remembered));
      if (remembered) applyColourScheme();
    });
  };
  installRightClickMenu(controls_.toolbar->itemButton(Toolbar::kColours), {schemes});
}

void MainWindow::installShortcuts() {
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saver_->saveCurrentTab(); });
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saver_->saveAllTabs(); });
  addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openSourceFileWithDialog(); });
  new EditorZoom(editor_, controls_.outputPane, this);  // owned by the window
}

void MainWindow::onToolbarItemClicked(int item) {
  switch (item) {
    case Toolbar::kFirstFile:
      tabs_->selectTab(kNoticeTab + 1);
      tabs_->focusEditorAndSelect();
      break;
    case Toolbar::kLastFile:
      tabs_->selectTab(tabs_->count() - 1);
      tabs_->focusEditorAndSelect();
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
      saver_->saveCurrentTab();
      break;
    case Toolbar::kSaveAll:
      saver_->saveAllTabs();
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
  dialog.setInitialFolder(QString::fromStdString(opener_->pendingPath()));
  QString chosen = dialog.showOpen(this);
  activateWindow();  // back from the dialog: the keys are the window's again
  if (chosen.isEmpty()) return;
  // Several chosen files open in a tab each, in the order given.
  for (const QString& path : dialog.results()) opener_->scheduleOpen(path.toStdString());
}

void MainWindow::openProjectFolderWithDialog() {
  QFileDialog dialog(this, QStringLiteral("浏览工程项目文件夹"),
                     QString::fromStdString(opener_->pendingPath()));
  dialog.setObjectName("folderDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  std::string folder;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    folder = dialog.selectedFiles().front().toStdString();
  activateWindow();
  opener_->setPendingPath(folder);
  if (!folder.empty()) opener_->loadProjectFolder(folder);
}

void MainWindow::showNewProjectWindow() {
  NewProjectWindow window(this);
  connect(&window, &NewProjectWindow::projectCreated, this, [this, &window](const QString& path) {
    tabKinds_->chooseKindForFile(path.toStdString(), window.kind().toStdString());
    opener_->scheduleOpen(path.toStdString());
  });
  window.exec();
  activateWindow();
}

void MainWindow::showColourEditor() {
  ColourEditorWindow window(this);
  connect(&window, &ColourEditorWindow::schemeChosen, this, &MainWindow::applyColourScheme);
  window.exec();
}

// The chosen scheme's colours go to both editors and its light or dark sheet
// to the window, at once.
void MainWindow::applyColourScheme() {
  EditorColours colours = readEditorColours();
  for (int index = 1; index <= editors_.count(); ++index)
    applyEditorColours(editors_.at(index)->editor, colours);
  bool dark = colourSchemeOf(chosenColourFile()).dark;
  setStyleSheet(mainWindowStyleSheet(dark));
  setIconsForDarkGround(dark);
  controls_.toolbar->redrawIcons();
}

void MainWindow::onFileDropped(const QString& path) {
  std::string copy = path.toStdString();
  opener_->requestOpenFile(copy);
}

void MainWindow::reportLine(const QString& line) {
  controls_.outputPane->appendOutput((line + QLatin1Char('\n')).toStdString());
  controls_.outputPane->flushOutput();
}

int MainWindow::outputPaneWidth() const { return controls_.outputPane->width(); }

void MainWindow::setOutputPaneWidth(int width) {
  controls_.outputPane->resize(width, controls_.outputPane->height());
  applyLayout();
}

// F5 runs and stops like the run button. It arrives here when the widget
// with the keys leaves it alone, so the editor's key routines see it first.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
    pipeline_->onRunButtonClicked();
    return;
  }
  if (debugger_ && debugger_->handleKey(event)) return;
  QWidget::keyPressEvent(event);
}

// The compile server warms up once the window is on screen, so it never
// delays the start; the first run starts it if this has not.
void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownOnce_ || !compileServer_) return;
  shownOnce_ = true;
  QTimer::singleShot(kWarmCompilerDelayMs, this, [this] { compileServer_->ensureStarted(runDirectory()); });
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
  const MainWindowControls& c = controls_;
  QWidget* firstBox = navigator_ ? navigator_->methodsBox() : nullptr;
  MainLayout layout = computeMainLayout(width(), height(), c.outputPane->width(), paneRect(c.tabStrip),
                                        paneRect(c.splitterPlace), navigator_ ? navigator_->height() : 0,
                                        firstBox ? firstBox->x() : 0);
  c.tabStrip->setGeometry(qRect(layout.tabStrip));
  QString count = QString::number(c.systemCompletionList->topLevelItemCount());
  if (c.completionCountButton->text() != count) c.completionCountButton->setText(count);
  c.editorHost->setGeometry(qRect(layout.editorHost));
  // The bar spreads its boxes by the same formulas when its width changes.
  if (navigator_) navigator_->setGeometry(qRect(layout.navigator));
  c.fileNameButton->move(layout.fileNameButtonLeft, c.fileNameButton->y());
  c.windowButtons->move(layout.windowButtonsLeft, c.windowButtons->y());
  c.splitterPlace->setGeometry(qRect(layout.splitter));
  if (splitter_)
    splitter_->moveTo(layout.splitter.left, layout.splitter.top, layout.splitter.width,
                      layout.splitter.height);
  DebugPane* debugPane = debugger_ ? debugger_->pane() : nullptr;
  if (debugPane && !debugPane->isHidden()) {
    OutputSplit split = splitForDebugPane(layout.outputPane);
    c.outputPane->setGeometry(qRect(split.output));
    debugPane->setGeometry(qRect(split.debug));
  } else {
    c.outputPane->setGeometry(qRect(layout.outputPane));
  }
  if (c.tabStrip->headersVisible() != layout.tabHeadersVisible)
    c.tabStrip->setHeadersVisible(layout.tabHeadersVisible);
}

}  // namespace tovaro
