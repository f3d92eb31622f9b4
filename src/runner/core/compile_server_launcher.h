// Starting the warm compile server: a JVM of the JDK that owns the javac,
// in its own session (a stop of the run's shell never reaches it), at low
// priority, with its standard streams on /dev/null.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

#include "runner/core/environment_store.h"

namespace tovaro {

// The server's classes under the run directory: "compile-server".
extern const char* const kCompileServerFolder;

struct CompileServerStart {
  std::string javacRealPath;  // the server runs the java beside it
  std::string classFolder;    // holds CompileServer.class
  std::string workingFolder;  // the compiles' working folder (a real path)
  int idleSeconds = 0;
  pid_t watchPid = 0;                // the server exits when this process has ended; 0: none
  EnvironmentOverrides environment;  // the runs' variables: the server compiles in their setting
};

// Starts the server for the fingerprint of `start` in this process's
// environment with `start.environment`, unless no private runtime folder can be had. Returns its
// process id, or -1. Does not wait: the server warms up before it listens.
pid_t startCompileServer(const CompileServerStart& start);

// The IDE's handle on the server it starts: one at a time, started again
// when the last one has ended (idle, or it found another server serving).
class CompileServerLauncher {
 public:
  // `start` without a working folder: that is the run's, given to each call.
  explicit CompileServerLauncher(CompileServerStart start) : start_(std::move(start)) {}
  // Starts the server for compiles in `workingFolder` unless the one
  // started last for that folder is still running.
  void ensureStarted(const std::string& workingFolder);
  // The server started last while it runs, else -1.
  pid_t serverPid();

 private:
  CompileServerStart start_;
  pid_t pid_ = -1;
};

}  // namespace tovaro
