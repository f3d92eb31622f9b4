/*
 * Runs one check at a time against a local server, driven by socket signals on the owner's event
 * loop. send() first drops the earlier request, then connects; the request is written once the
 * peer proves to be the same user, and incoming bytes are collected until the answer parses as
 * complete or malformed. Success, failure and the deadline all end in cancel(), which resets the
 * shared state.
 */
#include "runner/analyse_client.h"

#include "runner/core/compile_server_place.h"

namespace tovaro {
namespace {

// A check that has not come back in this time is not worth showing.
constexpr int kAnswerDeadlineMs = 10000;

}  // namespace

AnalyseClient::AnalyseClient(QObject* parent) : QObject(parent) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, &AnalyseClient::cancel);
}

void AnalyseClient::send(const std::string& socketPath, const AnalyseRequest& request,
                         std::function<void(std::vector<CheckMark>)> done, std::function<void()> noServer) {
  cancel();
  std::optional<std::string> bytes = encodeAnalyseRequest(request);
  // A request over the bounds has still cancelled the earlier one, and neither callback runs.
  if (!bytes) return;
  // Never another user's socket, nor one anybody else could have made.
  if (!isOwnPrivateSocket(socketPath)) {
    if (noServer) noServer();
    return;
  }
  request_ = std::move(*bytes);
  received_.clear();
  done_ = std::move(done);
  noServer_ = std::move(noServer);
  connected_ = false;
  socket_ = new QLocalSocket(this);
  QLocalSocket* socket = socket_;
  connect(socket, &QLocalSocket::connected, this, [this, socket] {
    // A late signal from an abandoned socket no longer matches socket_ and is ignored.
    if (socket == socket_) onConnected();
  });
  connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
    if (socket == socket_) onReadyRead();
  });
  connect(socket, &QLocalSocket::errorOccurred, this, [this, socket] {
    if (socket != socket_) return;
    // Taken out before cancel() clears it; after a connection was made, a failure stays silent.
    std::function<void()> noServer = connected_ ? nullptr : std::move(noServer_);
    cancel();
    if (noServer) noServer();
  });
  deadline_.start(kAnswerDeadlineMs);
  socket->connectToServer(QString::fromStdString(socketPath));
}

void AnalyseClient::cancel() {
  deadline_.stop();
  done_ = nullptr;
  noServer_ = nullptr;
  if (!socket_) return;
  QLocalSocket* socket = socket_;
  // Cleared before abort(), whose signals must not reach the handlers as current ones.
  socket_ = nullptr;
  socket->abort();
  // cancel() can run inside one of this socket's own signals, so deletion waits for the event
  // loop.
  socket->deleteLater();
}

void AnalyseClient::onConnected() {
  connected_ = true;
  if (!peerIsOwnUser(static_cast<int>(socket_->socketDescriptor()))) {
    cancel();
    return;
  }
  socket_->write(request_.data(), static_cast<qint64>(request_.size()));
  request_.clear();
}

void AnalyseClient::onReadyRead() {
  QByteArray chunk = socket_->readAll();
  received_.append(chunk.constData(), static_cast<size_t>(chunk.size()));
  AnalyseAnswerRead read = readAnalyseAnswer(received_);
  if (!read.complete && !read.malformed) return;
  // Moved out first because cancel() clears it; called last, so the callback may send again.
  std::function<void(std::vector<CheckMark>)> done = std::move(done_);
  cancel();
  if (read.complete && read.answer.served && done) done(std::move(read.answer.marks));
}

}  // namespace tovaro
