/*
 * Ties a debug session to the run pipeline, the tabs, the editor and the variables pane, mostly
 * through signals connected in the constructor. A debug run starts the pipeline first, then the
 * session, then sends the breakpoints. A pause stores its frames and resolves a frame's source
 * name to a path; that path and its line are the shared state from which the markers are redrawn
 * whenever a tab is shown or a file opened. Resuming clears that state, and the end of either the
 * session or the run clears it and hides the pane. Lines are 0-based in the editor and 1-based in
 * the session.
 */
#include "shell/debug_controller.h"

#include <Qsci/qsciscintillabase.h>

#include <QKeyEvent>
#include <QMenu>
#include <filesystem>

#include "common/core/data_folders.h"
#include "editor/breakpoints.h"
#include "editor/marker_numbers.h"
#include "project/file_opener.h"
#include "project/tab_documents.h"
#include "runner/debug_pane.h"
#include "runner/debug_session.h"
#include "runner/run_pipeline.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;
namespace fs = std::filesystem;

constexpr int kArrowBack = 0x00D7FF;  // the component's colours: blue, green, red from the top byte down
constexpr int kArrowFore = 0x004080;
constexpr int kLineBack = 0xA0F0FF;  // a light yellow behind the paused line

// Works on the text alone, without touching the disk: "a/./b/../c" becomes "a/c", and a symbolic
// link is not followed.
std::string normalPath(const std::string& path) { return fs::path(path).lexically_normal().string(); }

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

DebugController::DebugController(const Parts& parts, const ScintillaEditor& editor,
                                 std::optional<std::string> javaHome, QObject* parent)
    : QObject(parent),
      parts_(parts),
      editor_(editor),
      javaHome_(std::move(javaHome)),
      helperClasses_(dataPath(kDebugHelperFolder)),
      session_(std::make_unique<DebugSession>()),
      breakpoints_(std::make_unique<Breakpoints>(editor)) {
  // Two markers make up the paused line, an arrow and a background; refreshDebugLine adds and
  // deletes them together.
  editor_.send(Sci::SCI_MARKERDEFINE, kDebugLineMarker, Sci::SC_MARK_SHORTARROW);
  editor_.send(Sci::SCI_MARKERSETBACK, kDebugLineMarker, kArrowBack);
  editor_.send(Sci::SCI_MARKERSETFORE, kDebugLineMarker, kArrowFore);
  editor_.send(Sci::SCI_MARKERDEFINE, kDebugLineBackgroundMarker, Sci::SC_MARK_BACKGROUND);
  editor_.send(Sci::SCI_MARKERSETBACK, kDebugLineBackgroundMarker, kLineBack);

  // Owned by paneParent through Qt's parent rule, so the destructor does not delete it.
  pane_ = new DebugPane(parts_.paneParent);
  pane_->hide();

  connect(breakpoints_.get(), &Breakpoints::toggled, this, &DebugController::onToggled);
  // refreshDebugLine draws only in the document being shown, so a change of tab has to run it
  // again.
  connect(parts_.tabs, &TabDocuments::currentTabChanged, this, [this] {
    breakpoints_->documentShown();
    refreshDebugLine();
  });
  // Completes showFrameLine for a file that was not open: the markers can be drawn only once its
  // text is in.
  connect(parts_.opener, &FileOpener::fileOpened, this, &DebugController::refreshDebugLine);

  DebugSession* session = session_.get();
  // The port is known only when the session listens, so the launch option reaches the pipeline
  // from here and not from startDebugging.
  connect(session, &DebugSession::listening, this,
          [this](int port) { parts_.pipeline->setDebugLaunchOptions({debugAgentOption(port)}); });
  connect(session, &DebugSession::failed, this, [this](const QString& why) {
    parts_.report(why);
    parts_.pipeline->setDebugLaunchOptions({});  // the program runs all the same
  });
  connect(session, &DebugSession::noCode, this, [this](int line, const std::string& source) {
    parts_.report(QStringLiteral("%1 第 %2 行及以后没有可执行的代码，这个断点不会停下。")
                      .arg(QString::fromStdString(source))
                      .arg(line));
  });
  connect(session, &DebugSession::pausedAt, this, &DebugController::onPaused);
  connect(session, &DebugSession::variablesArrived, pane_, &DebugPane::showVariables);
  connect(session, &DebugSession::childrenArrived, pane_, &DebugPane::addChildren);
  connect(session, &DebugSession::ended, this, &DebugController::endSession);
  connect(pane_, &DebugPane::expandRequested, session, &DebugSession::expand);
  // The index is checked because endSession empties frames_; a choice past its end moves no
  // marker.
  connect(pane_, &DebugPane::frameChosen, this, [this](int frame) {
    session_->selectFrame(frame);
    if (frame < static_cast<int>(frames_.size())) showFrameLine(frames_[frame]);
  });
  connect(parts_.pipeline, &RunPipeline::stopped, this, &DebugController::endSession);
}

// Defined here, where DebugSession and Breakpoints are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
DebugController::~DebugController() = default;

bool DebugController::handleKey(const QKeyEvent* event) {
  // Holding Ctrl+F5 does not ask for another run; the other keys do repeat, so a held F10 goes on
  // stepping.
  if (event->isAutoRepeat() && event->key() == Qt::Key_F5) return false;
  // Drops the other modifier bits, such as the keypad's, so that the comparisons below can be
  // exact.
  Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  switch (event->key()) {
    case Qt::Key_F5:
      if (mods != Qt::ControlModifier) return false;
      startDebugging();
      return true;
    case Qt::Key_F9:
      if (mods != Qt::NoModifier) return false;
      // On the notice tab no breakpoint is toggled, yet the key still counts as handled.
      if (parts_.tabs->currentTab() > kNoticeTab) breakpoints_->toggleOnCaretLine();
      return true;
    case Qt::Key_F8:
      if (mods != Qt::NoModifier) return false;
      // The key is taken whether or not a line is shown as paused; onResumed does nothing when
      // none is.
      session_->resume();
      onResumed();
      return true;
    case Qt::Key_F10:
      if (mods != Qt::NoModifier) return false;
      session_->stepOver();
      onResumed();
      return true;
    case Qt::Key_F11:
      if (mods == Qt::NoModifier)
        session_->stepInto();
      else if (mods == Qt::ShiftModifier)
        session_->stepOut();
      else
        return false;
      onResumed();
      return true;
    default:
      return false;
  }
}

void DebugController::addMenuEntries(QMenu& menu) {
  QAction* action = menu.addAction(QStringLiteral("调试运行"));
  action->setObjectName(QStringLiteral("调试运行"));
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
  // Read once, when the entry is added; startDebugging checks again in case a run has begun since.
  action->setEnabled(!parts_.pipeline->isRunning());
  connect(action, &QAction::triggered, this, &DebugController::startDebugging);
}

void DebugController::startDebugging() {
  RunPipeline& pipeline = *parts_.pipeline;
  if (pipeline.isRunning()) return;
  // Kept for the whole run, since the user may change tabs while pathForSource still needs the
  // file it started from.
  debuggedPath_ = parts_.tabs->path(parts_.tabs->currentTab());
  // Returns nothing, so whether the run began is read from isDebugRun on the next line.
  pipeline.startDebugRun();
  if (!pipeline.isDebugRun()) return;  // the run could not start; the pane says why
  if (!javaHome_) return;              // the pipeline has said there is no JDK
  session_->start({*javaHome_ + "/bin/java", helperClasses_,
                   parts_.compileServer ? parts_.compileServer() : std::nullopt});
  // onToggled ignores changes made while no session is active, so the breakpoints set earlier are
  // sent in one go here.
  sendBreakpoints();
  showPane(true);
}

void DebugController::sendBreakpoints() {
  breakpoints_->documentShown();
  for (int tab = kNoticeTab + 1; tab < parts_.tabs->count(); ++tab) {
    std::string source = debugSourceName(parts_.tabs->title(tab).toStdString());
    for (int line : breakpoints_->lines(parts_.tabs->document(tab)))
      session_->setBreakpoint(source, line + 1, true);
  }
}

// Passes a change made during a session on at once. The signal names a document, so the tabs are
// searched for the one holding it, whose title gives the source name.
void DebugController::onToggled(sptr document, int line, bool set) {
  if (!session_->active()) return;
  for (int tab = kNoticeTab + 1; tab < parts_.tabs->count(); ++tab)
    if (parts_.tabs->document(tab) == document)
      session_->setBreakpoint(debugSourceName(parts_.tabs->title(tab).toStdString()), line + 1, set);
}

void DebugController::onPaused(const DebugMessage& pause) {
  // Keeps the source names as they came, because pathForSource matches on them; only the copy for
  // the pane gets the user's file names.
  frames_ = pause.frames;
  // The call stack names the user's own files (a dialect file, not its translation).
  DebugMessage shown = pause;
  for (DebugFrame& frame : shown.frames)
    if (std::string path = pathForSource(frame.source); !path.empty()) frame.source = fileName(path);
  pane_->setEnabled(true);
  pane_->showPause(shown);
  // The first frame is the one marked until the user picks another in the pane.
  if (!frames_.empty()) showFrameLine(frames_.front());
}

void DebugController::onResumed() {
  if (shownPath_.empty()) return;
  // Cleared before refreshDebugLine, which then removes the markers and draws none.
  shownPath_.clear();
  shownLine_ = -1;
  refreshDebugLine();
  pane_->setEnabled(false);
}

// Leads to the markers by one of three ways: the file is opened, its tab is selected, or it is
// already shown and is redrawn directly. The first two finish later, through the signals connected
// in the constructor.
void DebugController::showFrameLine(const DebugFrame& frame) {
  std::string path = pathForSource(frame.source);
  if (path.empty()) return;  // a file of the library's: its values still show
  shownPath_ = path;
  shownLine_ = frame.line - 1;
  int tab = tabOfPath(path);
  if (tab < 0) {
    parts_.opener->scheduleOpen(path);  // marked once it is in (fileOpened)
    return;
  }
  if (tab != parts_.tabs->currentTab())
    parts_.tabs->selectTab(tab);  // marked as it is shown
  else
    refreshDebugLine();
}

// Deletes before it checks, so a call with nothing paused, or with another file shown, just clears
// the shown document.
void DebugController::refreshDebugLine() {
  editor_.send(Sci::SCI_MARKERDELETEALL, kDebugLineMarker);
  editor_.send(Sci::SCI_MARKERDELETEALL, kDebugLineBackgroundMarker);
  if (shownPath_.empty() ||
      normalPath(parts_.tabs->path(parts_.tabs->currentTab())) != normalPath(shownPath_))
    return;
  auto line = static_cast<std::uintptr_t>(shownLine_);
  editor_.send(Sci::SCI_MARKERADD, line, kDebugLineMarker);
  editor_.send(Sci::SCI_MARKERADD, line, kDebugLineBackgroundMarker);
  // Scrolled to, the caret left where it is: the caret line's own background
  // would hide the paused line's.
  editor_.send(Sci::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
  // Both ends of the range are the line's start, so that one point is what gets scrolled into
  // view.
  sptr start = editor_.send(Sci::SCI_POSITIONFROMLINE, line);
  editor_.send(Sci::SCI_SCROLLRANGE, static_cast<std::uintptr_t>(start), start);
}

// Connected to both the session's end and the pipeline's stop, so it can run twice for one debug
// run; by the second time the fields are empty and showPane finds the pane hidden already.
void DebugController::endSession() {
  session_->stop();
  frames_.clear();
  shownPath_.clear();
  shownLine_ = -1;
  refreshDebugLine();
  pane_->clearPause();
  showPane(false);
}

// The debugged file wins over a tab whose title gives the same source name, and open tabs win over
// the disk. Last comes the debugged file's folder: with /p/Main.java running, "Util.java" is
// looked for as /p/Util.java. An empty result means no file was found.
std::string DebugController::pathForSource(const std::string& source) const {
  if (!debuggedPath_.empty() && debugSourceName(fileName(debuggedPath_)) == source) return debuggedPath_;
  for (int tab = kNoticeTab + 1; tab < parts_.tabs->count(); ++tab)
    if (debugSourceName(parts_.tabs->title(tab).toStdString()) == source) return parts_.tabs->path(tab);
  fs::path beside = fs::path(debuggedPath_).parent_path() / source;
  std::error_code error;
  // The overload taking an error code gives false on a file system error where the other would
  // throw.
  return !debuggedPath_.empty() && fs::is_regular_file(beside, error) ? beside.string() : std::string();
}

// Tabs without a path are passed over; -1 tells showFrameLine to open the file.
int DebugController::tabOfPath(const std::string& path) const {
  for (int tab = kNoticeTab + 1; tab < parts_.tabs->count(); ++tab)
    if (!parts_.tabs->path(tab).empty() && normalPath(parts_.tabs->path(tab)) == normalPath(path)) return tab;
  return -1;
}

void DebugController::showPane(bool show) {
  // isHidden differs from `show` exactly when the pane is already as wanted: shown gives false
  // against true. Layout is thus redone only on a real change.
  if (pane_->isHidden() != show) return;
  pane_->setEnabled(false);  // until the first pause
  pane_->setVisible(show);
  if (show) pane_->raise();
  parts_.layoutChanged();
}

}  // namespace tovaro
