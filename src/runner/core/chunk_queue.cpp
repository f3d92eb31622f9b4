/*
 * Passes chunks between two threads under one mutex, with two separate brakes on the producer: a
 * byte allowance earned over time, and the queue's capacity. Closing ends both waits.
 */
#include "runner/core/chunk_queue.h"

#include <algorithm>

namespace tovaro {

namespace {
// A producer out of allowance waits until this much is earned again, so it
// sleeps a few milliseconds at a time rather than once per chunk.
constexpr double kRefillStepBytes = 16 * 1024;
}  // namespace

// Called with the mutex held. Four idle seconds earn the full 8 MB burst; more is not saved up.
void ChunkQueue::refill() {
  Clock::time_point now = Clock::now();
  double seconds = std::chrono::duration<double>(now - refilled_).count();
  allowance_ = std::min(kBurstBytes, allowance_ + seconds * kFloodBytesPerSecond);
  refilled_ = now;
}

ChunkQueue::Push ChunkQueue::push(std::string chunk) {
  std::unique_lock lock(mutex_);
  refill();
  double size = static_cast<double>(chunk.size());
  if (allowance_ < size) {
    // With nothing left, a 260-byte chunk waits for 16384 bytes, about 8 ms. Only close() cuts
    // this wait short; takeAll() does not.
    double missing = std::max(size, kRefillStepBytes) - allowance_;
    auto wait = std::chrono::duration<double>(missing / kFloodBytesPerSecond);
    hasRoom_.wait_until(lock, Clock::now() + std::chrono::duration_cast<Clock::duration>(wait),
                        [this] { return closed_; });
    refill();
  }
  hasRoom_.wait(lock, [this] { return closed_ || chunks_.size() < capacity_; });
  if (closed_) return Push::Closed;
  allowance_ = std::max(0.0, allowance_ - size);
  chunks_.push_back(std::move(chunk));
  // One wake-up per filling is enough, since takeAll() empties the queue.
  return chunks_.size() == 1 ? Push::AddedToEmpty : Push::Added;
}

std::deque<std::string> ChunkQueue::takeAll() {
  std::deque<std::string> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(chunks_);
  }
  hasRoom_.notify_all();
  return taken;
}

void ChunkQueue::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    chunks_.clear();
  }
  hasRoom_.notify_all();
}

}  // namespace tovaro
