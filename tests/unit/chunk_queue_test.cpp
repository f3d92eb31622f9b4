// The queue between the reading thread and the user-interface thread: order,
// the flood allowance, and a close that ends every wait.
#include "runner/core/chunk_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using tovaro::ChunkQueue;

TEST(ChunkQueue, KeepsOrderAndACloseEndsAWaitForTheFloodAllowance) {
  const size_t chunkSize = 16 * 1024;
  const int burst = static_cast<int>(ChunkQueue::kBurstBytes / chunkSize);
  ChunkQueue queue(static_cast<size_t>(burst) * 4);
  // The burst passes at once, in order.
  EXPECT_EQ(queue.push(std::string(chunkSize, 'a')), ChunkQueue::Push::AddedToEmpty);
  for (int i = 1; i < burst; ++i) EXPECT_EQ(queue.push(std::string(chunkSize, 'b')), ChunkQueue::Push::Added);
  auto taken = queue.takeAll();
  ASSERT_EQ(taken.size(), static_cast<size_t>(burst));
  EXPECT_EQ(taken.front()[0], 'a');

  // Beyond it the producer is slowed down, and a close (a stop) ends its wait
  // at once instead of after the seconds the rest would take.
  std::atomic<int> pushed{0};
  std::atomic<bool> closedSeen{false};
  std::thread producer([&] {
    for (int i = 0; i < burst; ++i) {
      if (queue.push(std::string(chunkSize, 'c')) == ChunkQueue::Push::Closed) {
        closedSeen = true;
        return;
      }
      ++pushed;
    }
  });
  while (pushed < 2) std::this_thread::yield();
  queue.close();
  producer.join();
  EXPECT_TRUE(closedSeen);
  EXPECT_LT(pushed, burst);
  EXPECT_TRUE(queue.takeAll().empty());
}
