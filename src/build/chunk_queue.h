// Hands chunks of output from the reading thread to the user-interface
// thread in order. The queue holds a bounded number of chunks: a producer
// that is faster than the consumer waits, so memory stays bounded and the
// program that prints is slowed down instead.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace tovaro {

class ChunkQueue {
 public:
  explicit ChunkQueue(size_t capacity) : capacity_(capacity) {}

  enum class Push { Closed, Added, AddedToEmpty };
  // Waits while the queue is full. AddedToEmpty tells the producer that the
  // consumer has to be woken; Closed means the chunk was dropped.
  Push push(std::string chunk);
  // Everything queued, oldest first; wakes a waiting producer.
  std::deque<std::string> takeAll();
  // Drops what is queued and makes every waiting and later push return Closed.
  void close();

 private:
  const size_t capacity_;
  std::mutex mutex_;
  std::condition_variable hasRoom_;
  std::deque<std::string> chunks_;
  bool closed_ = false;
};

}  // namespace tovaro
