#include "runner/run_pipeline.h"

#include <QTimer>
#include <cstdio>

#include "common/core/data_folders.h"
#include "common/core/run_directory.h"
#include "common/core/source_file.h"
#include "common/core/text_utils.h"
#include "common/user_settings.h"
#include "runner/core/command_lines.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/javafx_modules.h"
#include "runner/output_pane.h"
#include "runner/run_host.h"
#include "translate/translate_file.h"

namespace tovaro {

const char* const kKindX64Window = "x64窗口程序";
const char* const kUnsavedNotice = "注意：当前文件有未保存的修改，运行的是磁盘上已保存的版本。";
const char* const kChooseChineseKindHint =
    "提示：.tq 文件要先翻译成 Java 才能编译。请在窗口上方的项目类型框中选择“中文封装”，再运行。";

const char* const kChoosePlainJavaKindHint =
    "提示：.java 文件是普通 Java 源码，不用翻译。请在窗口上方的项目类型框中选择“原生程序”，再运行。";

const char* const kShellCannotStartText = "无法启动命令行，运行没有开始：";
const char* const kReturnToEditHint = "按 F5 或停止按钮返回编辑";

std::string programEndedLine(int exitCode, double seconds) {
  char line[200];
  std::snprintf(line, sizeof line, "—— 程序已结束，退出代码 %d，用时 %.2f 秒，%s ——", exitCode, seconds,
                kReturnToEditHint);
  return line;
}

RunPipeline::RunPipeline(RunHost& host, QObject* parent)
    : QObject(parent), host_(host), javaFx_(findJavaFxModules(runDirectory())) {
  connect(&host_.outputPane(), &OutputPane::lineEntered, this, &RunPipeline::sendInputLine);
  connect(&runner_, &ConsoleRunner::outputEnded, this, &RunPipeline::onOutputEnded);
}

RunPipeline::~RunPipeline() { runner_.stop(); }

void RunPipeline::endForExit() {
  running_ = false;
  debug_ = false;
  ++run_;
  runner_.stop();
  emit stopped();
}

std::string RunPipeline::translatedFolder() { return writablePath("win") + "/"; }

void RunPipeline::useCompileServer(const std::string& client, CompileServerLauncher* launcher) {
  compileClient_ = client;
  compileServer_ = launcher;
}

RunUnit RunPipeline::throughCompileClient(RunUnit unit) const {
  unit.compileClient = compileClient_;
  return withDebugOptions(std::move(unit));
}

RunUnit RunPipeline::withDebugOptions(RunUnit unit) const {
  if (!debug_) return unit;
  unit.javacOptions = {"-g"};  // local variables for the debugger
  unit.javaOptions = debugLaunchOptions_.value_or(std::vector<std::string>{});
  return unit;
}

void RunPipeline::startDebugRun() {
  if (running_) return;
  debug_ = true;
  debugLaunchOptions_.reset();
  debugUnit_.reset();
  programLineDue_ = false;
  startRun();
  if (!running_) debug_ = false;
}

void RunPipeline::setDebugLaunchOptions(std::vector<std::string> options) {
  if (!isDebugRun() || debugLaunchOptions_) return;
  debugLaunchOptions_ = std::move(options);
  if (!programLineDue_ || !debugUnit_) return;
  programLineDue_ = false;
  std::vector<std::string> lines = commandLines(throughCompileClient(*debugUnit_));
  size_t last = lines.size() - 1;
  sendCommandsFrom(std::move(lines), last, run_);
}

void RunPipeline::onRunButtonClicked() {
  if (running_)
    stopRun();
  else
    startRun();
}

void RunPipeline::startRun() {
  bool savesFirst = settingFlag(setting_keys::kRunSavesFirst, true);
  if (savesFirst && host_.currentTabModified() && !host_.saveCurrentTab()) return;  // the pane says why
  OutputPane& pane = host_.outputPane();
  std::string problem = runner_.start(environment_.overrides());
  if (!problem.empty()) {
    // Nothing runs: the button keeps its run picture and the editor stays open.
    runner_.stop();
    pane.clearOutput();
    showLine(kShellCannotStartText + problem + "。");
    return;
  }
  running_ = true;
  int run = ++run_;
  programStarted_ = false;
  programStartSeen_ = false;
  programEnded_ = false;
  editHintShown_ = false;
  pendingHint_.clear();
  decoder_.reset();
  markHints_.reset();
  // This compile finds no server if it had left; the next ones will. It
  // starts once this compile is done, so it never slows this one down.
  if (compileServer_ && compileServer_->serverPid() < 0)
    QTimer::singleShot(kServerStartDelayMs, this,
                       [this, folder = runDirectory()] { compileServer_->ensureStarted(folder); });
  runner_.startReading([this](const std::string& chunk) { onConsoleOutput(chunk); });
  QTimer::singleShot(kBuildDelayMs, this, [this, run] {
    if (run == run_) buildAndRunCurrentUnit();
  });
  host_.setEditorReadOnly(true);
  pane.clearOutput();
  pane.setInputEnabled(true);
  host_.showRunning(true);
  if (!savesFirst && host_.currentTabModified()) showLine(kUnsavedNotice);
  if (java_ && !java_->javaHome) showLine(java_->problem);
}

void RunPipeline::stopRun() {
  running_ = false;
  debug_ = false;
  ++run_;
  host_.showRunning(false);
  runner_.stop();
  OutputPane& pane = host_.outputPane();
  pane.setInputEnabled(false);
  pane.clearOutput();
  host_.setEditorReadOnly(false);
  std::string base = translatedFolder() + currentClassName_;
  std::remove((base + ".class").c_str());
  std::remove((base + ".java").c_str());
  emit stopped();
}

void RunPipeline::buildAndRunCurrentUnit() {
  if (java_ && !java_->javaHome) return;  // the pane has said so
  std::string kind = host_.projectKind();
  std::string path = host_.currentTabPath();
  std::string title = host_.currentTabTitle();
  RunUnit unit;
  if (kind == kKindPlainJava || kind == kKindX64Window) {
    unit = tabRunUnit(path, title, host_.currentTabEncoding());
    if (isDialectFile(title)) pendingHint_ = kChooseChineseKindHint;
    // No stale class file may run when compiling fails.
    std::remove((unit.folder + unit.className + ".class").c_str());
  } else if (kind == kKindChineseSource) {
    if (endsWithIgnoringCase(title, ".java")) pendingHint_ = kChoosePlainJavaKindHint;
    std::optional<RunUnit> translated = translateCurrentUnit(path, title);
    if (!translated) return;  // the pane has said why
    unit = *translated;
  } else if (kind == kKindWindowProgram) {
    if (!javaFx_) {
      showLine(kNoJavaFxNotice);
      return;
    }
    // A dialect file is translated first; a Java file builds where it lies.
    if (isDialectFile(title)) {
      std::optional<RunUnit> translated = translateCurrentUnit(path, title);
      if (!translated) return;
      unit = *translated;
    } else {
      unit = tabRunUnit(path, title, host_.currentTabEncoding());
      std::remove((unit.folder + unit.className + ".class").c_str());
    }
    unit.javaFxFolder = *javaFx_;
  } else {
    return;  // other kinds build nothing; the shell stays idle
  }
  if (debug_) debugUnit_ = unit;
  sendCommandsFrom(commandLines(throughCompileClient(unit)), 0, run_);
}

std::optional<RunUnit> RunPipeline::translateCurrentUnit(const std::string& path, const std::string& title) {
  currentClassName_ = classNameFromFileName(title);
  translatedSourcePath_ = path;
  FolderTranslation translation = translateFileIntoFolder(path, currentClassName_, writablePath("win"));
  translatedEncoding_ = translation.source.encoding;
  if (!translation.source.problem.empty()) showLine(translation.source.problem);
  if (!translation.written) {
    showLine(translation.problem);
    return std::nullopt;
  }
  return translatedRunUnit(translatedFolder(), currentClassName_, translatedEncoding_);
}

void RunPipeline::sendCommandsFrom(std::vector<std::string> lines, size_t next, int run) {
  if (run != run_ || next >= lines.size()) return;
  if (next + 1 == lines.size() && debug_ && debugUnit_) {
    // The program's line carries the debug options: it waits for them.
    if (!debugLaunchOptions_) {
      programLineDue_ = true;
      return;
    }
    lines.back() = commandLines(throughCompileClient(*debugUnit_)).back();
  }
  runner_.sendCommand(lines[next]);
  if (next + 1 == lines.size()) {
    programStarted_ = true;
    programStart_ = std::chrono::steady_clock::now();
    emit commandsSent();
    return;
  }
  QTimer::singleShot(kCommandGapMs, this, [this, lines = std::move(lines), next, run]() mutable {
    sendCommandsFrom(std::move(lines), next + 1, run);
  });
}

void RunPipeline::onConsoleOutput(const std::string& chunk) {
  std::string text = decoder_.decode(chunk);
  if (text.empty()) return;
  // Built as the chunk arrives: switching tabs changes what is looked for.
  RunUnit tab = throughCompileClient(
      tabRunUnit(host_.currentTabPath(), host_.currentTabTitle(), host_.currentTabEncoding()));
  RunUnit translated =
      throughCompileClient(translatedRunUnit(translatedFolder(), currentClassName_, translatedEncoding_));
  if (tab != rewritesTab_ || translated != rewritesTranslated_) {
    rewritesTab_ = tab;
    rewritesTranslated_ = translated;
    rewrites_ = echoRewrites(tab, translated, javaFx_.value_or(""));
  }
  std::string shown = rewriteCommandEchoes(std::move(text), rewrites_);
  // javac's messages all come before the program starts: the program's own
  // output, however much, is not scanned for them.
  if (!programStartSeen_) shown = markHints_.addHints(shown);
  // The program's line waits in the shell's input while the compiler runs;
  // its echo is the moment the program starts.
  if (programStarted_ && !programStartSeen_ && shown.find(kRunningText) != std::string::npos) {
    programStartSeen_ = true;
    programStart_ = std::chrono::steady_clock::now();
  }
  if (!pendingHint_.empty()) {
    // The compiler has finished when the shell echoes the next command.
    size_t next = shown.find(kChangingFolderText);
    if (next != std::string::npos) {
      size_t lineStart = shown.rfind('\n', next);
      shown.insert(lineStart == std::string::npos ? 0 : lineStart + 1, pendingHint_ + "\n");
      pendingHint_.clear();
    }
  }
  host_.outputPane().appendOutput(shown);
  // The scan's result is shown once all chunks handed over together are in
  // the pane: nothing can be drawn or typed between them, so this looks the
  // same as showing it after each one, at a fraction of the cost.
  if (scanShowPending_) return;
  scanShowPending_ = true;
  QTimer::singleShot(0, this, [this, run = run_] {
    scanShowPending_ = false;
    if (run == run_) showCompilerScan();
  });
}

void RunPipeline::showCompilerScan() {
  CompilerScan scan = host_.outputPane().compilerScan();
  host_.showErrorCount(scan.errorCount);
  // A debug run moves the caret only to a compiler message: the program's
  // output must not take the editor away from the line it paused on.
  if (debug_ && scan.firstMessageLine < 0) return;
  host_.gotoAndMarkLine(scan.firstMessageLine);
}

void RunPipeline::onOutputEnded() {
  if (!running_ || !programStarted_) return;
  programEnd_ = std::chrono::steady_clock::now();
  showEndedLine(run_);
}

void RunPipeline::showEndedLine(int run) {
  if (run != run_) return;
  int code = runner_.shellExitCode();
  if (code < 0) {
    // The output can end a moment before the process does.
    QTimer::singleShot(5, this, [this, run] { showEndedLine(run); });
    return;
  }
  double seconds = std::chrono::duration<double>(programEnd_ - programStart_).count();
  showLine(programEndedLine(code, seconds));
  host_.outputPane().flushOutput();
  programEnded_ = true;
}

void RunPipeline::onLockedEditorTyped() {
  if (!running_ || !programEnded_ || editHintShown_) return;
  editHintShown_ = true;
  showLine(kReturnToEditHint);
  host_.outputPane().flushOutput();
}

void RunPipeline::sendInputLine(const QString& line) {
  // After the program's line only the program reads the shell's input (the
  // shell was replaced by it); before it, a line would be read as a command.
  if (!running_ || !programStarted_ || runner_.shellHasExited()) return;
  runner_.sendCommand(line.toStdString());
}

void RunPipeline::showLine(const std::string& line) { host_.outputPane().appendOutput(line + "\n"); }

}  // namespace tovaro
