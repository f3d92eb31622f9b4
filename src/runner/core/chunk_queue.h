// Hands chunks of output from the reading thread to the user-interface
// thread in order. The queue holds a bounded number of chunks: a producer
// that is faster than the consumer waits, so memory stays bounded and the
// program that prints is slowed down instead.
//
// A flood is also slowed to kFloodBytesPerSecond once kBurstBytes have gone
// through faster than that: without it the consumer would take every chunk
// as soon as it could, and a program that prints without pause would keep
// the user-interface thread busy all the time. Ordinary output, and a burst
// such as a program's 200,000 lines, passes at full speed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace tovaro {

class ChunkQueue {
 public:
  static constexpr double kFloodBytesPerSecond = 2 * 1024 * 1024;
  static constexpr double kBurstBytes = 8 * 1024 * 1024;

  explicit ChunkQueue(size_t capacity) : capacity_(capacity) {}

  enum class Push { Closed, Added, AddedToEmpty };
  // Waits while the queue is full, and while the flood allowance is spent.
  // AddedToEmpty tells the producer that the consumer has to be woken;
  // Closed means the chunk was dropped.
  Push push(std::string chunk);
  // Everything queued, oldest first; wakes a waiting producer.
  std::deque<std::string> takeAll();
  // Drops what is queued and makes every waiting and later push return Closed.
  void close();

 private:
  using Clock = std::chrono::steady_clock;
  // Adds the allowance earned since the last refill (a token bucket).
  void refill();

  const size_t capacity_;
  std::mutex mutex_;
  std::condition_variable hasRoom_;
  std::deque<std::string> chunks_;
  bool closed_ = false;
  double allowance_ = kBurstBytes;  // bytes that may pass before a wait
  Clock::time_point refilled_ = Clock::now();
};

}  // namespace tovaro
