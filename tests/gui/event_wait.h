// Waiting in GUI tests the way the program waits: the event loop keeps
// running, so queued output and timers are handled meanwhile.
#pragma once

#include <QCoreApplication>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

namespace testing_support {

// Runs the event loop until `done` or the limit; false when the limit passed.
inline bool waitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// True when no process of the process group is left.
inline bool groupIsGone(int group) { return ::kill(-group, 0) != 0 && errno == ESRCH; }
// Waits until no process of the group is left: a stop leaves the last ones
// to end (and be reaped) in the background.
inline bool groupEnds(int group) {
  return waitUntil([group] { return groupIsGone(group); }, std::chrono::seconds(10));
}

}  // namespace testing_support
