#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "runner/core/shell_process.h"
#include "runner/core/shell_process_tree.h"

extern char** environ;

namespace tovaro {
namespace {

struct Pipe {
  UniqueFd read;
  UniqueFd write;
};

// A pipe whose ends are close-on-exec and above the standard descriptors, so
// that handing an end to the shell as 0, 1 or 2 always takes a copy. False
// (errno set, nothing left open) when it cannot be made.
bool makePipe(Pipe& pipe) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  UniqueFd made[2] = {UniqueFd(ends[0]), UniqueFd(ends[1])};
  for (UniqueFd& end : made)
    if (end.get() <= 2) end = UniqueFd(::fcntl(end.get(), F_DUPFD_CLOEXEC, 3));
  if (!made[0].valid() || !made[1].valid()) return false;
  pipe.read = std::move(made[0]);
  pipe.write = std::move(made[1]);
  return true;
}

// Looks at the process table while stopping a run's processes, at most this
// often: each look stops what the one before found, so only a run that
// starts processes faster than they can be stopped needs more than a few.
constexpr int kMaxLooks = 100;
// How long stop() waits for killed processes to end before leaving them to
// the late reaper.
constexpr auto kStopWait = std::chrono::milliseconds(5);

// Reaps the processes of `pids` that have ended and drops those that are
// gone; keeps the ones still running or not yet re-parented to this process.
void reapEnded(std::vector<pid_t>& pids) {
  std::erase_if(pids, [](pid_t pid) {
    pid_t reaped;
    do reaped = ::waitpid(pid, nullptr, WNOHANG);
    while (reaped < 0 && errno == EINTR);
    if (reaped == pid) return true;
    if (reaped == 0) return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;  // not our child: gone when no process has the pid
  });
}

// Reaps, on a thread of its own, the killed processes that had not ended
// when stop() returned (a process can take a while to tear down), so no
// zombie is left and stop() never waits for them.
class LateReaper {
 public:
  void add(const std::vector<pid_t>& pids) {
    std::lock_guard lock(mutex_);
    pids_.insert(pids_.end(), pids.begin(), pids.end());
    if (running_) return;
    running_ = true;
    std::thread([this] { run(); }).detach();
  }

 private:
  void run() {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::lock_guard lock(mutex_);
      reapEnded(pids_);
      if (pids_.empty()) {
        running_ = false;
        return;
      }
    }
  }

  std::mutex mutex_;
  std::vector<pid_t> pids_;
  bool running_ = false;
};

LateReaper& lateReaper() {
  static LateReaper* reaper = new LateReaper;  // never destroyed: its thread may outlive main()
  return *reaper;
}

// Stops (SIGSTOP) every process of the run until a look at the process table
// finds no new one, so that none can start another meanwhile and the tree
// keeps its shape; then kills them all and reaps them.
// `shell` is 0 once the shell was reaped; `shellStart` is its start time.
void killRun(pid_t shell, const std::string& mark, std::optional<unsigned long long> shellStart) {
  pid_t self = ::getpid();
  auto marked = [&mark](pid_t pid) { return processHasVariable(pid, kRunMarkVariable, mark); };
  std::set<pid_t> stopped;
  if (shell > 0) ::kill(-shell, SIGSTOP);
  for (int look = 0; look < kMaxLooks; ++look) {
    bool found = false;
    for (pid_t pid :
         selectRunProcesses(readProcessTable(), shell, self, marked, isSparedFromRuns, shellStart)) {
      if (!stopped.insert(pid).second) continue;
      ::kill(pid, SIGSTOP);
      found = true;
    }
    if (!found) break;
  }
  if (shell > 0) ::kill(-shell, SIGKILL);
  for (pid_t pid : stopped) ::kill(pid, SIGKILL);
  if (shell > 0) stopped.insert(shell);

  std::vector<pid_t> left(stopped.begin(), stopped.end());
  auto deadline = std::chrono::steady_clock::now() + kStopWait;
  for (;;) {
    reapEnded(left);
    if (left.empty() || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!left.empty()) lateReaper().add(left);
}

// A value that no other run, of this process or another, has.
std::string newRunMark() {
  static std::atomic<unsigned> runs{0};
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::to_string(::getpid()) + "-" + std::to_string(++runs) + "-" + std::to_string(now);
}

}  // namespace

void prepareProcessForRuns() {
  ::signal(SIGPIPE, SIG_IGN);
#ifdef __linux__
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
}

ShellProcess::~ShellProcess() {
  interruptReading();
  stop();
}

int ShellProcess::start(const std::string& workingFolder, const EnvironmentOverrides& overrides) {
  stop();
  Pipe input, output, wake;
  if (!makePipe(input) || !makePipe(output) || !makePipe(wake)) return errno;

  // The program's environment with the run's variables, and this run's mark
  // instead of any inherited one.
  std::string mark = newRunMark();
  EnvironmentOverrides variables = overrides;
  variables.emplace_back(kRunMarkVariable, mark);
  std::vector<std::string> entries = environmentWith(environ, variables);
  std::vector<char*> environment;
  for (std::string& entry : entries) environment.push_back(entry.data());
  environment.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.read.get(), 0);
  posix_spawn_file_actions_adddup2(&actions, output.write.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, output.write.get(), 2);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

  // A new session (and so a process group of its own, led by the shell),
  // default signal handling and no blocked signals.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  char bash[] = "/bin/bash";
  char verbose[] = "-v";
  char* argv[] = {bash, verbose, nullptr};
  pid_t pid = -1;
  int failed = ::posix_spawn(&pid, bash, &actions, &attributes, argv, environment.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);

  if (failed != 0) return failed;
  ::fcntl(output.read.get(), F_SETFL, O_NONBLOCK);
  interrupted_.store(false);
  pid_ = pid;
  reaped_ = false;
  exitCode_ = -1;
  shellStart_ = processStartTime(pid);  // the run's orphans started after it
#ifdef SYS_pidfd_open
  exitFd_.reset(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));  // close-on-exec by itself
#endif
  mark_ = std::move(mark);
  inputFd_ = std::move(input.write);
  outputFd_ = std::move(output.read);
  wakeRead_ = std::move(wake.read);
  wakeWrite_ = std::move(wake.write);
  return 0;
}

size_t ShellProcess::readOutput(char* buffer, size_t size) {
  if (!outputFd_.valid()) return 0;
  // The output pipe does not block: while output flows, one read per chunk;
  // poll only when it is empty.
  pollfd fds[2] = {{outputFd_.get(), POLLIN, 0}, {wakeRead_.get(), POLLIN, 0}};
  for (;;) {
    if (interrupted_.load()) return 0;
    ssize_t n = ::read(outputFd_.get(), buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return 0;
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return 0;
  }
}

void ShellProcess::interruptReading() {
  interrupted_.store(true);
  if (!wakeWrite_.valid()) return;
  char byte = 1;
  while (::write(wakeWrite_.get(), &byte, 1) < 0 && errno == EINTR) {
  }
}

bool ShellProcess::writeInput(std::string_view bytes) {
  if (!inputFd_.valid()) return false;
  while (!bytes.empty()) {
    ssize_t n = ::write(inputFd_.get(), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // EPIPE: the shell is gone
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool ShellProcess::hasExited() const {
  if (pid_ <= 0 || reaped_) return true;
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return true;
  return info.si_pid != 0;
}

int ShellProcess::exitCode() const {
  if (pid_ <= 0) return -1;
  if (reaped_) return exitCode_;
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
    return -1;
  return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
}

bool ShellProcess::reapIfEnded() {
  if (pid_ <= 0 || reaped_) return false;
  int status = 0;
  pid_t reaped;
  do reaped = ::waitpid(pid_, &status, WNOHANG);
  while (reaped < 0 && errno == EINTR);
  if (reaped != pid_) return false;
  reaped_ = true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

void ShellProcess::stop() {
  if (pid_ > 0) {
    // While the shell is unreaped its group id is still ours.
    killRun(reaped_ ? 0 : pid_, mark_, shellStart_);
    pid_ = -1;
    reaped_ = false;
    mark_.clear();
  }
  exitFd_.reset();
  inputFd_.reset();
  outputFd_.reset();
  wakeRead_.reset();
  wakeWrite_.reset();
}

}  // namespace tovaro
