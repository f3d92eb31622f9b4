// The build shell of the program: one shell at a time, command lines typed
// into its input, and its output handed chunk by chunk, in order, to an
// output handler on the user-interface thread.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "runner/core/environment_store.h"

namespace tovaro {

class ConsoleRunner : public QObject {
  Q_OBJECT
 public:
  // Bytes as the shell wrote them; a chunk may end inside a line or a character.
  using OutputHandler = std::function<void(const std::string& chunk)>;
  static constexpr size_t kChunkSize = 260;

  explicit ConsoleRunner(QObject* parent = nullptr);
  // Stops a running shell.
  ~ConsoleRunner() override;

  // Starts a new shell in the run directory (stopping an earlier one), in
  // the program's environment with `environment` set. Empty when it started,
  // else the reason it could not (sending then goes nowhere).
  std::string start(const EnvironmentOverrides& environment = {});
  // Stores the handler, then starts the reading thread. Call from the
  // user-interface thread, after start().
  void startReading(OutputHandler handler);
  // Writes `line` and a line feed to the shell's input; nothing without a
  // shell. False when nothing was written.
  bool sendCommand(const std::string& line);
  // Ends the shell and every program it started, waits for the reading
  // thread (which ends at once); no chunk is handed on afterwards.
  void stop();

  // Between start() and stop().
  bool isRunning() const { return session_ != nullptr; }
  // Whether the shell process itself has ended (for example by exec'ing a
  // program that has finished), while the run has not been stopped.
  bool shellHasExited() const;
  // The shell's exit code once it has ended (it is reaped then), else -1.
  int shellExitCode();
  // The process group of the shell and its programs; 0 when none.
  int processGroup() const;

 signals:
  // The shell's output has ended (the shell and every program holding its
  // output are done), after the last chunk was handed on; not after stop().
  void outputEnded();

 private:
  struct Session;
  void watchShellEnd();
  void readLoop(std::shared_ptr<Session> session);
  void deliver(const std::shared_ptr<Session>& session);

  std::shared_ptr<Session> session_;
};

}  // namespace tovaro
