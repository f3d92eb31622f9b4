/*
 * Runs a program by fork and execv and waits for it, while signals that would end the parent are
 * ignored or passed on. The handler finds the child through one process-wide variable, so only one
 * call may run at a time. The order matters: set the handlers, block the two passed signals, fork,
 * store the id, unblock.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "cli/child_process.h"

namespace tovaro {
namespace {

volatile sig_atomic_t runningChild = 0;

void passOnToChild(int signal) {
  // kill() with 0 would signal the caller's whole process group.
  if (runningChild > 0) ::kill(static_cast<pid_t>(runningChild), signal);
}

// The signal dispositions tqc keeps while a child runs; restored afterwards.
class SignalsWhileWaiting {
 public:
  SignalsWhileWaiting() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &oldInt_);
    ::sigaction(SIGQUIT, &ignore, &oldQuit_);
    struct sigaction pass {};
    pass.sa_handler = passOnToChild;
    ::sigaction(SIGTERM, &pass, &oldTerm_);
    ::sigaction(SIGHUP, &pass, &oldHup_);
  }
  ~SignalsWhileWaiting() {
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGQUIT, &oldQuit_, nullptr);
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
    ::sigaction(SIGHUP, &oldHup_, nullptr);
  }

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldQuit_ {};
  struct sigaction oldTerm_ {};
  struct sigaction oldHup_ {};
};

}  // namespace

int runChildProcess(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  std::fflush(nullptr);  // nothing buffered may be written twice
  SignalsWhileWaiting signals;
  // SIGTERM and SIGHUP wait until the child's id is known, to be passed on.
  sigset_t passed, old;
  sigemptyset(&passed);
  sigaddset(&passed, SIGTERM);
  sigaddset(&passed, SIGHUP);
  ::sigprocmask(SIG_BLOCK, &passed, &old);
  pid_t child = ::fork();
  if (child == 0) {
    // Ignored signals stay ignored across execv, so the program would not react to Ctrl-C without
    // this. It comes before unblocking, so that a waiting signal meets the default action.
    for (int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    ::execv(args[0], args.data());
    std::fprintf(stderr, "tqc: cannot start %s: %s\n", argv[0].c_str(), std::strerror(errno));
    ::_exit(127);
  }
  // Saved because the calls before the message may change errno.
  int forkError = errno;
  runningChild = child > 0 ? child : 0;
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  if (child < 0) {
    std::fprintf(stderr, "tqc: cannot start %s: %s\n", argv[0].c_str(), std::strerror(forkError));
    return 127;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    // A passed-on signal interrupts the wait, which then simply goes on.
    if (errno != EINTR) {
      runningChild = 0;
      return 127;
    }
  }
  runningChild = 0;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

}  // namespace tovaro
