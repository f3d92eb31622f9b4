/*
 * Carries signal numbers from a handler through a non-blocking pipe to readSignals, which emits
 * them. The pipe ends are file-level because a signal handler receives no object, and a valid read
 * end also marks that a watcher exists.
 */
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

#include "common/core/unique_handles.h"
#include "shell/termination_watcher.h"

namespace tovaro {
namespace {

const int kSignals[3] = {SIGTERM, SIGHUP, SIGINT};
// The pipe from the signal handler to the UI thread.
UniqueFd g_readEnd;
UniqueFd g_writeEnd;

extern "C" void onTerminationSignal(int signalNumber) {
  // write can change errno, which the interrupted code may be about to read.
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] ssize_t written = ::write(g_writeEnd.get(), &byte, 1);
  errno = saved;
}

}  // namespace

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent) {
  int ends[2];
  // On this return notifier_ stays null, which tells the destructor that there is nothing to undo.
  // O_NONBLOCK keeps a full pipe from blocking the handler and ends the loop in readSignals once
  // the pipe is empty.
  if (g_readEnd.valid() || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  g_readEnd.reset(ends[0]);
  g_writeEnd.reset(ends[1]);
  notifier_ = new QSocketNotifier(g_readEnd.get(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatcher::readSignals);
  for (int i = 0; i < 3; ++i) {
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(kSignals[i], &action, &previous_[i]);
  }
}

TerminationWatcher::~TerminationWatcher() {
  if (!notifier_) return;
  // The handlers go back before the pipe closes, because onTerminationSignal writes to it.
  for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
  delete notifier_;
  g_readEnd.reset();
  g_writeEnd.reset();
}

void TerminationWatcher::readSignals() {
  unsigned char bytes[16];
  ssize_t n;
  while ((n = ::read(g_readEnd.get(), bytes, sizeof bytes)) > 0)
    for (ssize_t i = 0; i < n; ++i) emit terminationRequested(bytes[i]);
}

}  // namespace tovaro
