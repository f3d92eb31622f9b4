// The build shell as an operating-system process: `/bin/bash -v` in a
// session and process group of its own, one pipe for its standard input and
// one for its merged standard output and standard error. Its system calls
// are in shell_process_linux.cpp; the other platform-specific parts of a run
// sit behind their own headers: finding a run's processes
// (shell_process_tree.h), its environment (environment_store.h) and the
// compile server's process (compile_server_launcher.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/core/unique_handles.h"
#include "runner/core/environment_store.h"

namespace tovaro {

// Process-wide set-up for running shells, done once at the start of main():
// writing to a shell that has gone gives EPIPE instead of ending the
// program, and processes orphaned by a run come back to this process (a
// child subreaper), so that stop() can find and reap them.
void prepareProcessForRuns();

class ShellProcess {
 public:
  ShellProcess() = default;
  ~ShellProcess();
  ShellProcess(const ShellProcess&) = delete;
  ShellProcess& operator=(const ShellProcess&) = delete;

  // Starts the shell in `workingFolder` with the program's environment, the
  // `overrides` and a mark of its own (kRunMarkVariable) that every program
  // of the run inherits. 0, or the error number (and nothing running) when
  // it cannot be started.
  int start(const std::string& workingFolder, const EnvironmentOverrides& overrides = {});
  bool started() const { return pid_ > 0; }
  // The shell's process id, which is also its process group id; 0 when none.
  int processGroup() const { return pid_ > 0 ? pid_ : 0; }

  // Blocks until output arrives; returns the number of bytes read (at most
  // `size`), or 0 at the end of the output or once interruptReading() was
  // called. Used by one reading thread.
  size_t readOutput(char* buffer, size_t size);
  // Makes a blocked and every later readOutput return 0. Any thread.
  void interruptReading();

  // Writes all bytes to the shell's input. False when the shell is gone;
  // never raises SIGPIPE.
  bool writeInput(std::string_view bytes);

  // Whether the shell process has ended.
  bool hasExited() const;
  // The shell's exit code once it has ended (128 + the signal's number when
  // a signal ended it); -1 while it runs.
  int exitCode() const;
  // A descriptor that becomes readable when the shell ends (a pidfd); -1
  // when the system offers none. Valid until stop().
  int exitFd() const { return exitFd_.get(); }
  // Reaps the shell once it has ended, so the ended program leaves no zombie
  // while the run stays open; its exit code is kept. True when it was reaped
  // now. Only the shell itself is waited for, never another child.
  bool reapIfEnded();

  // Kills the shell and every process of the run (its descendants and the
  // processes carrying its mark, also those that left its process group or
  // session) and closes the pipes. Once the shell was reaped its process id
  // may belong to another process: then only the run's orphans (they came
  // back to this process) are looked for, by mark or start time. Waits a few milliseconds at most: what
  // has not ended by then is reaped in the background as it ends. A thread
  // blocked in readOutput must have been interrupted and joined first.
  void stop();

 private:
  int pid_ = -1;
  bool reaped_ = false;
  int exitCode_ = -1;  // once reaped
  UniqueFd exitFd_;
  std::optional<unsigned long long> shellStart_;
  std::string mark_;   // the value of kRunMarkVariable in the run's environment
  UniqueFd inputFd_;   // our end of the shell's standard input
  UniqueFd outputFd_;  // our end of its standard output and error
  UniqueFd wakeRead_;  // readable once interruptReading() was called
  UniqueFd wakeWrite_;
  std::atomic<bool> interrupted_{false};
};

}  // namespace tovaro
