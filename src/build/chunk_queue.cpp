/*
 * A bounded hand-over of text chunks between threads under one mutex, in which takeAll and close
 * wake the pushes that sleep on a full queue.
 */
#include "build/chunk_queue.h"

namespace tovaro {

ChunkQueue::Push ChunkQueue::push(std::string chunk) {
  std::unique_lock lock(mutex_);
  hasRoom_.wait(lock, [this] { return closed_ || chunks_.size() < capacity_; });
  if (closed_) return Push::Closed;
  chunks_.push_back(std::move(chunk));
  return chunks_.size() == 1 ? Push::AddedToEmpty : Push::Added;
}

std::deque<std::string> ChunkQueue::takeAll() {
  std::deque<std::string> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(chunks_);
  }
  // One take empties the whole queue, so every waiting push is woken.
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
