#include "shell/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include "shell/main_window.h"

namespace tovaro {
namespace {

// The message: one absolute path per line, then an empty line. The running
// instance answers "ok\n" once it has taken them.
QByteArray encodeFiles(const QStringList& files) {
  QByteArray message;
  for (const QString& file : files) message += file.toUtf8() + '\n';
  return message + '\n';
}

}  // namespace

QString instanceSocketPath() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/tovaro.socket");
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

bool SingleInstance::handOver(const QStringList& files, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(encodeFiles(files));
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  while (!socket.canReadLine())
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  return socket.readLine() == "ok\n";
}

bool SingleInstance::listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socketPath_)) {
    // Someone answers: another instance started meanwhile. No one: a stale
    // socket from a crash, removed so that this instance can listen.
    QLocalSocket probe;
    probe.connectToServer(socketPath_);
    if (probe.waitForConnected(500)) return false;
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::serve);
  return true;
}

void SingleInstance::serve() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // Read lines up to the empty one that ends the message.
      QStringList files = socket->property("files").toStringList();
      while (socket->canReadLine()) {
        QByteArray line = socket->readLine();
        line.chop(1);
        if (line.isEmpty()) {
          socket->write("ok\n");
          socket->flush();
          emit filesReceived(files);
          return;
        }
        files << QString::fromUtf8(line);
      }
      socket->setProperty("files", files);
    });
  }
}

void openHandedOverFiles(MainWindow& window, const QStringList& files) {
  for (const QString& file : files) window.onFileDropped(file);
  if (window.isMinimized()) window.showNormal();
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace tovaro
