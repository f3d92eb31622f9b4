#include "runner/console_runner.h"

#include <QSocketNotifier>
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
  std::unique_ptr<QSocketNotifier> shellEnd;  // on the shell's exit descriptor
};

ConsoleRunner::ConsoleRunner(QObject* parent) : QObject(parent) {}

ConsoleRunner::~ConsoleRunner() { stop(); }

std::string ConsoleRunner::start(const EnvironmentOverrides& environment) {
  stop();
  session_ = std::make_shared<Session>();
  int error = session_->shell.start(runDirectory(), environment);
  if (error != 0) return std::strerror(error);
  watchShellEnd();
  return std::string();
}

// The program a run ends with replaces the shell (exec): when it ends it is
// reaped at once, not left as a zombie until the run is stopped. Without an
// exit descriptor it is reaped when its exit code is asked for.
void ConsoleRunner::watchShellEnd() {
  int fd = session_->shell.exitFd();
  if (fd < 0) return;
  session_->shellEnd = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  std::weak_ptr<Session> weak = session_;
  connect(session_->shellEnd.get(), &QSocketNotifier::activated, this, [weak] {
    auto s = weak.lock();
    if (!s) return;
    s->shellEnd->setEnabled(false);
    s->shell.reapIfEnded();
  });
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
  session->shellEnd.reset();  // before its descriptor closes
  session->queue.close();
  session->shell.interruptReading();
  if (session->reader.joinable()) session->reader.join();
  session->shell.stop();
}

bool ConsoleRunner::shellHasExited() const { return !session_ || session_->shell.hasExited(); }

int ConsoleRunner::shellExitCode() {
  if (!session_) return -1;
  session_->shell.reapIfEnded();
  return session_->shell.exitCode();
}

int ConsoleRunner::processGroup() const { return session_ ? session_->shell.processGroup() : 0; }

}  // namespace tovaro
