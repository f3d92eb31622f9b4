// The console runner with the real bash, on the offscreen platform.
#include "runner/console_runner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "event_wait.h"

using namespace std::chrono_literals;
using testing_support::groupEnds;
using testing_support::groupIsGone;
using testing_support::waitUntil;
using tovaro::ConsoleRunner;

TEST(ConsoleRunner, ChunksArriveWholeAndInOrderOnTheUiThread) {
  ConsoleRunner runner;
  std::string output;
  std::vector<size_t> sizes;
  bool onUiThread = true;
  ASSERT_EQ(runner.start(), "");
  runner.startReading([&](const std::string& chunk) {
    output += chunk;
    sizes.push_back(chunk.size());
    // Once one chunk arrives on another thread the flag stays false, whatever follows.
    onUiThread = onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
  });
  ASSERT_TRUE(runner.sendCommand("seq 1 20000; echo 中文结束"));
  // The 20000 line is part of the condition because the echoed command also ends in 中文结束 and would
  // otherwise end the wait too early.
  ASSERT_TRUE(waitUntil([&] { return output.ends_with("\n20000\n中文结束\n"); }));

  // The pane text begins with the command itself, echoed once, and holds no prompt.
  std::string expected = "seq 1 20000; echo 中文结束\n";
  for (int i = 1; i <= 20000; ++i) expected += std::to_string(i) + "\n";
  expected += "中文结束\n";
  EXPECT_EQ(output, expected);
  EXPECT_TRUE(onUiThread);
  for (size_t size : sizes) EXPECT_LE(size, ConsoleRunner::kChunkSize);
  // The expected text is 108938 bytes; more chunks than the whole-number quotient are needed to
  // carry it within the size limit.
  EXPECT_GT(sizes.size(), expected.size() / ConsoleRunner::kChunkSize);
}

TEST(ConsoleRunner, StopWhileOutputStreamsEndsEverythingAtOnce) {
  // Stopped from outside the handler and from inside it, with a slow handler
  // so that the reading thread waits for room in the queue.
  for (bool fromHandler : {false, true}) {
    ConsoleRunner runner;
    size_t chunks = 0;
    size_t afterStop = 0;
    bool stopped = false;
    ASSERT_EQ(runner.start(), "");
    // Read while the shell runs, since the check after the stop needs the group's number.
    int group = runner.processGroup();
    runner.startReading([&](const std::string&) {
      if (stopped) ++afterStop;
      ++chunks;
      std::this_thread::sleep_for(100us);
      // Equality makes the handler stop the runner only once. The flag is set after stop()
      // returns, so this call is not counted as a late one.
      if (fromHandler && chunks == 500) {
        runner.stop();
        stopped = true;
      }
    });
    // A background job floods the output while the shell itself spins in a loop, so the stop has
    // to end both, neither of which would finish alone.
    runner.sendCommand("yes 中文输出 & while :; do :; done");
    ASSERT_TRUE(waitUntil([&] { return chunks >= 500; }));
    if (!fromHandler) {
      runner.stop();
      stopped = true;
    }
    EXPECT_TRUE(groupEnds(group));
    EXPECT_FALSE(runner.isRunning());
    EXPECT_FALSE(runner.sendCommand("echo x"));
    // Chunks are handed over as queued calls: one queued now runs after
    // any still waiting, which are dropped.
    ASSERT_TRUE(testing_support::waitPastDeferredCalls(0));
    EXPECT_EQ(afterStop, 0u);
  }
}

TEST(ConsoleRunner, DestroyingTheRunnerStopsItsShell) {
  auto runner = std::make_unique<ConsoleRunner>();
  ASSERT_EQ(runner->start(), "");
  // Taken before reset(), after which the runner can no longer be asked.
  int group = runner->processGroup();
  std::string output;
  runner->startReading([&](const std::string& chunk) { output += chunk; });
  // One sleep runs in the background and one in the foreground; both must go with the runner,
  // without an explicit stop().
  runner->sendCommand("sleep 1000 & echo started; sleep 1000");
  // The newline matters: in the echoed command "started" is followed by a semicolon, so only the
  // real output matches and the shell is known to be running the command.
  ASSERT_TRUE(waitUntil([&] { return output.find("started\n") != std::string::npos; }));
  runner.reset();
  EXPECT_TRUE(groupEnds(group));
}
