#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "build/shell_process.h"

extern char** environ;

namespace tovaro {
namespace {

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A pipe whose ends are close-on-exec and above the standard descriptors, so
// that handing an end to the shell as 0, 1 or 2 always takes a copy.
bool makePipe(int ends[2]) {
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  for (int i = 0; i < 2; ++i) {
    if (ends[i] > 2) continue;
    int moved = ::fcntl(ends[i], F_DUPFD_CLOEXEC, 3);
    ::close(ends[i]);
    ends[i] = moved;
  }
  if (ends[0] >= 0 && ends[1] >= 0) return true;
  if (ends[0] >= 0) ::close(ends[0]);
  if (ends[1] >= 0) ::close(ends[1]);
  return false;
}

// Done once per program: writing to a shell that has gone must give EPIPE,
// not end the program; and processes orphaned by a killed shell must come
// back to us to be reaped, so that stop() leaves nothing behind even where
// the system's first process does not reap orphans.
void prepareProgramOnce() {
  static const bool prepared = [] {
    ::signal(SIGPIPE, SIG_IGN);
#ifdef __linux__
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
    return true;
  }();
  (void)prepared;
}

}  // namespace

ShellProcess::~ShellProcess() {
  interruptReading();
  stop();
}

bool ShellProcess::start(const std::string& workingFolder) {
  stop();
  prepareProgramOnce();
  int input[2], output[2], wake[2];
  if (!makePipe(input)) return false;
  if (!makePipe(output)) {
    ::close(input[0]), ::close(input[1]);
    return false;
  }
  if (!makePipe(wake)) {
    ::close(input[0]), ::close(input[1]), ::close(output[0]), ::close(output[1]);
    return false;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, output[1], 2);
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
  int failed = ::posix_spawn(&pid, bash, &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);

  ::close(input[0]);
  ::close(output[1]);
  if (failed != 0) {
    ::close(input[1]), ::close(output[0]), ::close(wake[0]), ::close(wake[1]);
    return false;
  }
  ::fcntl(output[0], F_SETFL, O_NONBLOCK);
  interrupted_.store(false);
  pid_ = pid;
  inputFd_ = input[1];
  outputFd_ = output[0];
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  return true;
}

size_t ShellProcess::readOutput(char* buffer, size_t size) {
  if (outputFd_ < 0) return 0;
  // The output pipe does not block: while output flows, one read per chunk;
  // poll only when it is empty.
  pollfd fds[2] = {{outputFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  for (;;) {
    if (interrupted_.load()) return 0;
    ssize_t n = ::read(outputFd_, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return 0;
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return 0;
  }
}

void ShellProcess::interruptReading() {
  interrupted_.store(true);
  if (wakeWrite_ < 0) return;
  char byte = 1;
  while (::write(wakeWrite_, &byte, 1) < 0 && errno == EINTR) {
  }
}

bool ShellProcess::writeInput(std::string_view bytes) {
  if (inputFd_ < 0) return false;
  while (!bytes.empty()) {
    ssize_t n = ::write(inputFd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // EPIPE: the shell is gone
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool ShellProcess::hasExited() const {
  if (pid_ <= 0) return true;
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return true;
  return info.si_pid != 0;
}

int ShellProcess::exitCode() const {
  if (pid_ <= 0) return -1;
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
    return -1;
  return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
}

void ShellProcess::stop() {
  if (pid_ > 0) {
    // The shell stays unreaped until here, so the group id is still ours.
    ::kill(-pid_, SIGKILL);
    // Reap the shell and every member of its group that is or becomes our
    // child; when none is left, the group is gone.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      pid_t reaped = ::waitpid(-pid_, nullptr, WNOHANG);
      if (reaped > 0) continue;
      if (reaped < 0 && errno == EINTR) continue;
      if (reaped < 0) break;  // ECHILD: nothing of the group is left
      if (std::chrono::steady_clock::now() > deadline) break;
      ::kill(-pid_, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pid_ = -1;
  }
  closeFd(inputFd_);
  closeFd(outputFd_);
  closeFd(wakeRead_);
  closeFd(wakeWrite_);
}

}  // namespace tovaro
