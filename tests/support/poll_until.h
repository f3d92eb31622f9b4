// Waiting for a condition in tests that have no event loop: the condition is
// checked every few milliseconds until it holds or the limit passes.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// True as soon as `done` holds; false when `limit` passes first.
inline bool pollUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the polling interval
  }
  return true;
}

}  // namespace testing_support
