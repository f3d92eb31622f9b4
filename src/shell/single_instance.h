// One window per user. The first instance listens on a local socket in the
// user's runtime folder; a later start hands its files (possibly none) over
// to it and ends, and the running window opens them and comes to the front.
// A socket left behind by a crashed instance is removed. `--new-instance`
// opts out (main() then neither hands over nor listens).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace tovaro {

class MainWindow;

// $XDG_RUNTIME_DIR/tovaro.socket (Qt's per-user fallback without it).
QString instanceSocketPath();

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(QString socketPath, QObject* parent = nullptr);

  // Hands `files` (absolute paths) to a running instance; true when it
  // confirmed them, false when none is running.
  bool handOver(const QStringList& files, int timeoutMs = 3000);
  // Starts listening, after removing a stale socket; false when it cannot.
  bool listen();

 signals:
  void filesReceived(const QStringList& files);

 private:
  void serve();

  QString socketPath_;
  QLocalServer* server_ = nullptr;
};

// Opens handed-over files in `window` as if dropped, and raises it.
void openHandedOverFiles(MainWindow& window, const QStringList& files);

}  // namespace tovaro
