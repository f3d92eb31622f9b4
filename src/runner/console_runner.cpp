#include "runner/console_runner.h"

#include <cstring>
#include <thread>

#include "common/core/run_directory.h"
#include "runner/core/chunk_queue.h"
#include "runner/core/shell_process.h"

namespace tovaro {

namespace {
// Chunks that may wait for the user-interface thread: 16 KB.
constexpr size_t kQueuedChunks = 64;
}  // namespace

struct ConsoleRunner::Session {
  ShellProcess shell;
  ChunkQueue queue{kQueuedChunks};
  OutputHandler handler;
  std::thread reader;
};

ConsoleRunner::ConsoleRunner(QObject* parent) : QObject(parent) {}

ConsoleRunner::~ConsoleRunner() { stop(); }

std::string ConsoleRunner::start(const EnvironmentOverrides& environment) {
  stop();
  session_ = std::make_shared<Session>();
  int error = session_->shell.start(runDirectory(), environment);
  return error == 0 ? std::string() : std::strerror(error);
}

void ConsoleRunner::startReading(OutputHandler handler) {
  if (!session_ || session_->reader.joinable()) return;
  session_->handler = std::move(handler);
  session_->reader = std::thread(&ConsoleRunner::readLoop, this, session_);
}

// The reading thread. It never waits for the user-interface thread itself,
// only for room in the queue, which stop() can always end by closing it.
void ConsoleRunner::readLoop(std::shared_ptr<Session> session) {
  std::weak_ptr<Session> weak = session;
  char buffer[kChunkSize];
  for (;;) {
    size_t n = session->shell.readOutput(buffer, sizeof buffer);
    if (n == 0) {
      // The end of the output, or stop(): the current session tells them apart.
      QMetaObject::invokeMethod(
          this,
          [this, weak] {
            auto s = weak.lock();
            if (!s || s != session_) return;
            deliver(s);
            if (s == session_) emit outputEnded();
          },
          Qt::QueuedConnection);
      return;
    }
    ChunkQueue::Push pushed = session->queue.push(std::string(buffer, n));
    if (pushed == ChunkQueue::Push::Closed) return;
    if (pushed == ChunkQueue::Push::AddedToEmpty) {
      QMetaObject::invokeMethod(
          this,
          [this, weak] {
            if (auto s = weak.lock()) deliver(s);
          },
          Qt::QueuedConnection);
    }
  }
}

void ConsoleRunner::deliver(const std::shared_ptr<Session>& session) {
  for (auto& chunk : session->queue.takeAll()) {
    // The handler may stop the run; nothing is handed on after that.
    if (session_ != session) return;
    if (session->handler) session->handler(chunk);
  }
}

bool ConsoleRunner::sendCommand(const std::string& line) {
  return session_ && session_->shell.writeInput(line + "\n");
}

void ConsoleRunner::stop() {
  std::shared_ptr<Session> session = std::move(session_);
  if (!session) return;
  session->queue.close();
  session->shell.interruptReading();
  if (session->reader.joinable()) session->reader.join();
  session->shell.stop();
}

bool ConsoleRunner::shellHasExited() const { return !session_ || session_->shell.hasExited(); }

int ConsoleRunner::shellExitCode() const { return session_ ? session_->shell.exitCode() : -1; }

int ConsoleRunner::processGroup() const { return session_ ? session_->shell.processGroup() : 0; }

}  // namespace tovaro
