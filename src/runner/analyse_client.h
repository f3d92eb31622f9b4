// The IDE's side of the analyse request: one request at a time to the warm
// compile server over its socket, on the UI thread without ever waiting (the
// socket's signals carry the answer back). A newer request abandons the one
// before; a server that is not there, not this user's or not in this
// setting gives no answer at all.
#pragma once

#include <QLocalSocket>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "runner/core/analyse_request.h"

namespace tovaro {

class AnalyseClient : public QObject {
  Q_OBJECT
 public:
  explicit AnalyseClient(QObject* parent = nullptr);

  // Sends `request` to the server listening at `socketPath`; `done` runs
  // once with the marks when the server has served it. `noServer` runs
  // instead when no server could be reached there (none listening yet, or
  // one that has ended); after a cancel neither runs.
  void send(const std::string& socketPath, const AnalyseRequest& request,
            std::function<void(std::vector<CheckMark>)> done, std::function<void()> noServer = nullptr);
  // Abandons the request in flight, if any.
  void cancel();
  bool busy() const { return socket_ != nullptr; }

 private:
  void onConnected();
  void onReadyRead();

  QLocalSocket* socket_ = nullptr;
  std::string request_;
  std::string received_;
  std::function<void(std::vector<CheckMark>)> done_;
  std::function<void()> noServer_;
  bool connected_ = false;
  QTimer deadline_;  // a server that has stopped answering is left
};

}  // namespace tovaro
