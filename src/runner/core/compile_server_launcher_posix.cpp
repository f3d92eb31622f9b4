#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "runner/core/compile_server_launcher.h"
#include "runner/core/compile_server_place.h"
#include "runner/core/shell_process_tree.h"

extern char** environ;

namespace tovaro {

const char* const kCompileServerFolder = "compile-server";

namespace {

// Below the IDE and the user's program: warming up never slows typing.
constexpr int kServerNiceness = 10;

}  // namespace

pid_t startCompileServer(const CompileServerStart& start) {
  std::optional<std::string> folder = privateRuntimeFolder();
  auto cut = start.javacRealPath.rfind('/');
  if (!folder || cut == std::string::npos) return -1;
  std::string fingerprint =
      compileServerFingerprint(start.javacRealPath, start.workingFolder, start.environment);
  CompileServerPaths paths = compileServerPaths(*folder, fingerprint);
  // Small and quick to start: one collector thread, the client compiler
  // only (javac's code never needs more), memory given back when idle.
  std::vector<std::string> argv = {
      start.javacRealPath.substr(0, cut) + "/java", "-Xms8m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1",
      "-XX:MinHeapFreeRatio=10", "-XX:MaxHeapFreeRatio=20",
      // javac's front end and file manager, which the server uses
      "--add-exports=jdk.compiler/com.sun.tools.javac.main=ALL-UNNAMED",
      "--add-exports=jdk.compiler/com.sun.tools.javac.util=ALL-UNNAMED",
      "--add-exports=jdk.compiler/com.sun.tools.javac.file=ALL-UNNAMED", "-cp", start.classFolder,
      "CompileServer", paths.socket, paths.lock, std::to_string(start.idleSeconds),
      std::to_string(start.watchPid), fingerprint};
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  std::vector<std::string> entries = environmentWith(environ, start.environment);
  std::vector<char*> environment;
  for (std::string& entry : entries) environment.push_back(entry.data());
  environment.push_back(nullptr);
  // Only async-signal-safe calls after fork: the IDE has other threads.
  pid_t pid = ::fork();
  if (pid > 0) spareFromRuns(pid);  // the IDE's own: a stop never touches it
  if (pid != 0) return pid;
  ::setsid();
  ::setpriority(PRIO_PROCESS, 0, kServerNiceness);
  int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, 0), ::dup2(null, 1), ::dup2(null, 2);
  }
  ::close_range(3, ~0U, 0);  // nothing of the starter's stays open in the server
  if (::chdir(start.workingFolder.c_str()) != 0) ::_exit(127);
  ::execve(args[0], args.data(), environment.data());
  ::_exit(127);
}

void CompileServerLauncher::ensureStarted(const std::string& workingFolder) {
  std::string folder = realPath(workingFolder);
  if (serverPid() >= 0 && folder == start_.workingFolder) return;
  start_.workingFolder = folder;
  pid_ = startCompileServer(start_);
}

pid_t CompileServerLauncher::serverPid() {
  if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) != 0) {  // ended (and reaped)
    forgetSpared(pid_);
    pid_ = -1;
  }
  return pid_;
}

}  // namespace tovaro
