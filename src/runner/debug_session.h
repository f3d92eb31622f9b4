// One debug session (runner/debug_helper/DebugSession.java): hosted by the
// warm compile server when it is there, on a connection of its own, else by
// a helper process started for it. Commands are written to it and its
// reports read back on the user-interface thread and handed on as signals;
// it never blocks the window.
#pragma once

#include <QLocalSocket>
#include <QObject>
#include <QProcess>
#include <memory>
#include <optional>
#include <string>

#include "runner/core/compile_server_place.h"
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

  struct Host {
    std::string java;     // the JDK's java, for a helper process
    std::string classes;  // the helper's classes
    // The warm compile server to ask first; a helper process serves when it
    // is not there, not this user's or declines.
    std::optional<CompileServerAddress> server;
  };
  // Starts a session; an earlier one is ended. Its port (listening) or its
  // failure (failed) follows as a signal.
  void start(const Host& host);
  // Ends the session without waiting; no signal follows.
  void stop();
  bool active() const { return process_ != nullptr || socket_ != nullptr; }
  bool paused() const { return paused_; }
  // The helper process's id, 0 without one (also while the server hosts).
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
  void connectToServer(const CompileServerAddress& server);
  void startHelper();
  void dropSocket();
  void send(const std::string& command);
  void resumeWith(const char* command);
  void readReports();
  void handle(const DebugMessage& message);
  void onFinished();

  Host host_;
  std::unique_ptr<QProcess> process_;     // a helper process, or
  std::unique_ptr<QLocalSocket> socket_;  // the connection to the server
  bool accepted_ = false;                 // the server took the session
  QIODevice* channel_ = nullptr;          // whichever of the two serves
  std::string pending_;                   // commands held until the server has taken the session
  DebugMessageReader reader_;
  bool listening_ = false;
  bool paused_ = false;
  bool ended_ = false;
};

}  // namespace tovaro
