// What the run/stop button does: a click while idle starts a shell, locks the
// editor, empties the output pane and, 10 ms later, compiles and runs the
// current unit; a click while running ends the shell and everything it
// started, empties the pane, unlocks the editor and deletes the build files.
// The shell's output is rewritten (command echoes become progress texts),
// shown, and scanned for compiler messages.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/core/source_file.h"
#include "project/core/project_template.h"
#include "runner/console_runner.h"
#include "runner/core/command_lines.h"
#include "runner/core/illegal_character_hints.h"
#include "runner/core/java_environment.h"
#include "runner/core/utf8_chunk_decoder.h"

namespace tovaro {

class CompileServerLauncher;
class RunHost;

// The project kinds the pipeline acts on: kKindPlainJava and this one,
// both compiled and run as Java files; kKindChineseSource, translated first;
// kKindWindowProgram, compiled and run with JavaFX (a .tq file translated
// first).
extern const char* const kKindX64Window;  // "x64窗口程序"

// A line shown first when the current tab has unsaved changes (only when
// a run does not save first: the setting run/saveFirst is off).
extern const char* const kUnsavedNotice;
// How to edit again once the program has ended: ends the program's end line,
// and is said once more when the locked editor is typed into.
extern const char* const kReturnToEditHint;  // "按 F5 或停止按钮返回编辑"
// Shown after the compiler's messages when a dialect file is compiled as
// plain Java.
extern const char* const kChooseChineseKindHint;
// Shown there when a Java file is translated as a dialect file.
extern const char* const kChoosePlainJavaKindHint;
// The line shown when no shell can be started; the reason follows.
extern const char* const kShellCannotStartText;
// The line shown when the program has ended: its exit code, its running
// time in seconds (from the program's start, without the compile) and how
// to return to editing.
std::string programEndedLine(int exitCode, double seconds);

class RunPipeline : public QObject {
  Q_OBJECT
 public:
  static constexpr int kBuildDelayMs = 10;
  static constexpr int kCommandGapMs = 15;
  // A compile server that had left starts again this long after a run starts.
  static constexpr int kServerStartDelayMs = 3000;

  // The host's output pane must exist: its entered lines are connected here.
  explicit RunPipeline(RunHost& host, QObject* parent = nullptr);
  ~RunPipeline() override;

  // Ends a running shell and every program of the run as the program ends
  // (window closed, ending signal); the pane and the files stay as they are.
  void endForExit();

  // The environment of the runs: the program's own with these variables
  // set (the JDK's, the locale, the IDE's pid for tqc); start-up fills it.
  EnvironmentStore& runEnvironment() { return environment_; }
  // The result of setUpJavaEnvironment; without a JDK a run shows its
  // problem line and sends nothing.
  void setJavaEnvironment(const JavaEnvironment& environment) { java_ = environment; }
  // The JavaFX module folder for window programs (nullopt: none; a window
  // program then shows kNoJavaFxNotice and sends nothing). Found in the run
  // directory or the system when the pipeline is made.
  void setJavaFxFolder(const std::optional<std::string>& folder) {
    javaFx_ = folder;
    rewritesTranslated_ = {};  // the echo rewrites are built again
  }

  // Compiles go through `client` (tqc javac) to the warm compile server,
  // which `launcher` starts again at a run when it is not running.
  void useCompileServer(const std::string& client, CompileServerLauncher* launcher);

  // The click handler of the run/stop button (and F5). A start saves the
  // current tab first when it has unsaved edits (unless the setting
  // run/saveFirst is off); a failed save starts nothing.
  void onRunButtonClicked();
  // The locked editor was typed into: once the program has ended, the pane
  // says (once a run) how to edit again.
  void onLockedEditorTyped();
  bool isRunning() const { return running_; }

  // Starts a debug run (nothing while a run is active): saved, compiled and
  // shown as a run, the compile with local-variable tables; the program's
  // line waits for setDebugLaunchOptions.
  void startDebugRun();
  bool isDebugRun() const { return running_ && debug_; }
  // The launcher's options of the held program (the debug agent; empty: the
  // program runs undebugged); sends the program's line once it is due.
  void setDebugLaunchOptions(std::vector<std::string> options);

  // Runs kBuildDelayMs after a start: sends the command lines for the
  // project kind, kCommandGapMs apart.
  void buildAndRunCurrentUnit();
  // One chunk of the shell's output, on the user-interface thread.
  void onConsoleOutput(const std::string& chunk);
  // A line typed into the output pane: it goes to the running program's
  // input, and only while a program started by the run is running, so it is
  // never run as a command.
  void sendInputLine(const QString& line);

  // The class name of the last translated unit ("" before the first).
  const std::string& currentClassName() const { return currentClassName_; }
  // The source file the last translated unit came from ("" before the first);
  // its lines are those of the translated Java file.
  const std::string& translatedSourcePath() const { return translatedSourcePath_; }
  // The build folder, with a trailing '/'.
  static std::string translatedFolder();
  ConsoleRunner& runner() { return runner_; }

 signals:
  // All command lines of the run have been sent.
  void commandsSent();
  // The run was stopped (the button, F5, closing the window).
  void stopped();

 private:
  void startRun();
  void stopRun();
  void sendCommandsFrom(std::vector<std::string> lines, size_t next, int run);
  void showLine(const std::string& line);
  // Translates the current .tq tab into the build folder (currentClassName_);
  // nullopt (and a line in the pane) when the Java file cannot be written.
  std::optional<RunUnit> translateCurrentUnit(const std::string& path, const std::string& title);
  void showCompilerScan();
  RunUnit throughCompileClient(RunUnit unit) const;
  // `unit` with the debug run's options (unchanged in a plain run).
  RunUnit withDebugOptions(RunUnit unit) const;
  // The shell's output ended: the program is done; shows its exit code once
  // the shell's end is seen.
  void onOutputEnded();
  void showEndedLine(int run);

  RunHost& host_;
  ConsoleRunner runner_;
  Utf8ChunkDecoder decoder_;
  std::optional<JavaEnvironment> java_;
  EnvironmentStore environment_;
  std::optional<std::string> javaFx_;
  bool running_ = false;
  int run_ = 0;                    // counts starts and stops: deferred steps of an ended run do nothing
  bool programStarted_ = false;    // the line that starts the program was sent
  bool programStartSeen_ = false;  // the shell's echo of that line arrived
  bool programEnded_ = false;      // its end line was shown
  bool editHintShown_ = false;
  std::string compileClient_;  // the compile line's client; "": javac itself
  CompileServerLauncher* compileServer_ = nullptr;
  std::chrono::steady_clock::time_point programStart_;
  std::chrono::steady_clock::time_point programEnd_;
  // Shown after the compiler's messages: the file's kind looks wrong ("": none).
  std::string pendingHint_;
  IllegalCharacterHints markHints_;  // after javac's messages about full-width marks
  std::string currentClassName_;
  std::string translatedSourcePath_;
  TextEncoding translatedEncoding_ = TextEncoding::Gbk;
  bool scanShowPending_ = false;
  // A debug run: its launcher options once known, and the program's line
  // held until then.
  bool debug_ = false;
  std::optional<std::vector<std::string>> debugLaunchOptions_;
  std::optional<RunUnit> debugUnit_;  // the unit of the debug run
  bool programLineDue_ = false;       // its line is held for the options
  // The echo rewrites and the units they were built from.
  RunUnit rewritesTab_, rewritesTranslated_;
  std::vector<EchoRewrite> rewrites_;
};

}  // namespace tovaro
