#include "runner/debug_session.h"

#include "runner/core/compile_server_protocol.h"

namespace tovaro {

const char* const kDebugHelperFolder = "debug-helper";

DebugSession::DebugSession(QObject* parent) : QObject(parent) {}

DebugSession::~DebugSession() {
  // Nothing runs after the session's end to reap a helper that is still
  // going: it is killed and waited for here (a killed process ends at once).
  paused_ = false;
  dropSocket();
  if (!process_) return;
  process_->disconnect(this);
  process_->kill();
  process_->waitForFinished(2000);
}

void DebugSession::start(const Host& host) {
  stop();
  host_ = host;
  reader_ = {};
  pending_.clear();
  listening_ = paused_ = ended_ = false;
  if (host.server && isOwnPrivateSocket(host.server->socket))
    connectToServer(*host.server);
  else
    startHelper();
}

void DebugSession::connectToServer(const CompileServerAddress& server) {
  socket_ = std::make_unique<QLocalSocket>();
  QLocalSocket* socket = socket_.get();
  channel_ = socket;
  connect(socket, &QLocalSocket::connected, this, [this, fingerprint = server.fingerprint] {
    std::optional<std::string> request =
        compile_server::encodeRequest(compile_server::kKindDebug, fingerprint, {});
    // Never another user's server.
    if (!request || !peerIsOwnUser(static_cast<int>(socket_->socketDescriptor()))) {
      startHelper();
      return;
    }
    socket_->write(request->data(), static_cast<qint64>(request->size()));
  });
  connect(socket, &QLocalSocket::readyRead, this, &DebugSession::readReports);
  // Until the server has taken the session a helper process can still serve;
  // once it has, its hang-up is the session's end.
  connect(socket, &QLocalSocket::errorOccurred, this, [this] {
    if (!accepted_) startHelper();
  });
  connect(socket, &QLocalSocket::disconnected, this, [this] {
    if (accepted_)
      onFinished();
    else
      startHelper();
  });
  socket->connectToServer(QString::fromStdString(server.socket));
}

void DebugSession::startHelper() {
  dropSocket();
  process_ = std::make_unique<QProcess>();
  QProcess* process = process_.get();
  channel_ = process;
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(process, &QProcess::readyReadStandardOutput, this, &DebugSession::readReports);
  connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    QString why = process_->errorString();
    stop();
    emit failed(QStringLiteral("调试助手无法启动（%1），程序照常运行，不会在断点停下。").arg(why));
  });
  connect(process, &QProcess::finished, this, &DebugSession::onFinished);
  process->start(QString::fromStdString(host_.java),
                 {QStringLiteral("-Xshare:auto"), QStringLiteral("-XX:TieredStopAtLevel=1"),
                  QStringLiteral("-XX:+UseSerialGC"), QStringLiteral("-cp"),
                  QString::fromStdString(host_.classes), QStringLiteral("DebugHelper")});
  // Commands given while the server was asked; the process reads them once it runs.
  process->write(QByteArray::fromStdString(pending_));
  pending_.clear();
}

// Hangs up on the server (which lets a connected program go) without waiting.
void DebugSession::dropSocket() {
  accepted_ = false;
  if (!socket_) return;
  QLocalSocket* socket = socket_.release();
  if (channel_ == socket) channel_ = nullptr;
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void DebugSession::stop() {
  paused_ = false;
  dropSocket();
  channel_ = nullptr;
  if (!process_) return;
  QProcess* process = process_.release();
  process->disconnect(this);
  // A session that ends before the helper has gone takes it along.
  process->setParent(this);
  // Killed, then reaped when it has gone: stopping never waits.
  connect(process, &QProcess::finished, process, &QObject::deleteLater);
  if (process->state() == QProcess::NotRunning)
    process->deleteLater();
  else
    process->kill();
}

qint64 DebugSession::processId() const { return process_ ? process_->processId() : 0; }

void DebugSession::send(const std::string& command) {
  if (socket_ && !accepted_)
    pending_ += command + "\n";
  else if (channel_)
    channel_->write(QByteArray::fromStdString(command + "\n"));
}

void DebugSession::setBreakpoint(const std::string& source, int line, bool set) {
  send(breakpointCommand(set, line, source));
}

void DebugSession::resumeWith(const char* command) {
  if (!paused_) return;
  paused_ = false;
  send(command);
}

void DebugSession::resume() { resumeWith("continue"); }
void DebugSession::stepOver() { resumeWith("over"); }
void DebugSession::stepInto() { resumeWith("into"); }
void DebugSession::stepOut() { resumeWith("out"); }

void DebugSession::selectFrame(int frame) {
  if (paused_) send(frameCommand(frame));
}

void DebugSession::expand(int id, int start) {
  if (paused_) send(expandCommand(id, start));
}

void DebugSession::readReports() {
  if (socket_ && !accepted_) {
    // The server's one-byte answer comes first: anything but "accepted"
    // leaves the session to a helper process.
    char answer = 0;
    if (!socket_->getChar(&answer)) return;
    if (answer != compile_server::kAnswerAccepted) {
      startHelper();
      return;
    }
    accepted_ = true;
    socket_->write(QByteArray::fromStdString(pending_));
    pending_.clear();
  }
  // The session may be stopped by a handler of an earlier line.
  while (channel_ && channel_->canReadLine()) {
    QByteArray line = channel_->readLine();
    line.chop(line.endsWith('\n') ? 1 : 0);
    if (std::optional<DebugMessage> message = reader_.addLine(line.toStdString())) handle(*message);
  }
}
void DebugSession::handle(const DebugMessage& message) {
  using Kind = DebugMessage::Kind;
  switch (message.kind) {
    case Kind::Listening:
      listening_ = true;
      emit listening(message.number);
      break;
    case Kind::NoJdi:
      stop();
      emit failed(QStringLiteral("这个 JDK 没有调试接口（模块 jdk.jdi），程序照常运行，不会在断点停下。"));
      break;
    case Kind::NoCode:
      emit noCode(message.number, message.text);
      break;
    case Kind::Placed:
      emit placed(message.number, message.stopLine, message.text);
      break;
    case Kind::Pause:
      paused_ = true;
      emit pausedAt(message);
      break;
    case Kind::Variables:
      emit variablesArrived(message);
      break;
    case Kind::Children:
      emit childrenArrived(message);
      break;
    case Kind::Ended:
      paused_ = false;
      ended_ = true;
      emit ended();
      break;
    case Kind::Error:
      break;  // a value that could not be read; the pause stays usable
  }
}

void DebugSession::onFinished() {
  readReports();  // the last lines before the end
  if (!channel_) return;
  bool wasListening = listening_;
  bool hadEnded = ended_;
  stop();
  if (!wasListening)
    emit failed(QStringLiteral("调试助手没有启动成功，程序照常运行，不会在断点停下。"));
  else if (!hadEnded)
    emit ended();
}

}  // namespace tovaro
