// The debugger's helper process (runner/debug_helper): started for a debug
// run, fed commands, its reports read back on the user-interface thread and
// handed on as signals. It never blocks the window: commands are written
// and answers arrive as signals.
#pragma once

#include <QObject>
#include <QProcess>
#include <memory>
#include <string>

#include "runner/core/debug_protocol.h"

namespace tovaro {

// The run directory's folder of the helper's classes.
extern const char* const kDebugHelperFolder;  // "debug-helper"

class DebugSession : public QObject {
  Q_OBJECT
 public:
  explicit DebugSession(QObject* parent = nullptr);
  // Ends a running helper.
  ~DebugSession() override;

  // Starts the helper with `java` from `classes`; an earlier one is ended.
  // Its port (listening) or its failure (failed) follows as a signal.
  void start(const std::string& java, const std::string& classes);
  // Ends the helper without waiting; no signal follows.
  void stop();
  bool active() const { return process_ != nullptr; }
  bool paused() const { return paused_; }
  // The helper's process id, 0 without one.
  qint64 processId() const;

  void setBreakpoint(const std::string& source, int line, bool set);
  void resume();
  void stepOver();
  void stepInto();
  void stepOut();
  void selectFrame(int frame);
  void expand(int id, int start);

 signals:
  void listening(int port);
  void pausedAt(const DebugMessage& pause);
  // The variables of a chosen frame, the children of an opened value.
  void variablesArrived(const DebugMessage& variables);
  void childrenArrived(const DebugMessage& children);
  // A breakpoint line with no code at or after it.
  void noCode(int line, const std::string& source);
  // A breakpoint is in place: it stops at `stopLine` (at or after its line).
  void placed(int line, int stopLine, const std::string& source);
  // The helper cannot serve: `why` is the line to show.
  void failed(const QString& why);
  // The program under debug has ended (the helper ends with it).
  void ended();

 private:
  void send(const std::string& command);
  void resumeWith(const char* command);
  void readReports();
  void handle(const DebugMessage& message);
  void onFinished();

  std::unique_ptr<QProcess> process_;
  DebugMessageReader reader_;
  bool listening_ = false;
  bool paused_ = false;
  bool ended_ = false;
};

}  // namespace tovaro
