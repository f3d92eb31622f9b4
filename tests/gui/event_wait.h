// Waiting in GUI tests the way the program waits: the event loop keeps
// running, so queued output and timers are handled meanwhile.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

#include "support/process_group.h"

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

// Runs the event loop until a deferred call of `delayMs`, made now, has run.
// Deferred calls run in the order they fall due, so every one made before
// with the same or a shorter delay (and every queued call) has run by then:
// the event a check that something did not happen waits for first.
inline bool waitPastDeferredCalls(int delayMs) {
  QObject context;  // ends the call if the limit passes first
  bool ran = false;
  QTimer::singleShot(delayMs, &context, [&ran] { ran = true; });
  return waitUntil([&ran] { return ran; });
}

// Waits until no process of the group is left: a stop leaves the last ones
// to end (and be reaped) in the background.
inline bool groupEnds(int group) {
  return waitUntil([group] { return groupIsGone(group); }, std::chrono::seconds(10));
}

}  // namespace testing_support
