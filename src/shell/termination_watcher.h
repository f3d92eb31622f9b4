// Turns the signals that end a session (SIGTERM, SIGHUP, SIGINT) into a Qt
// signal on the UI thread. The handler only writes the signal's number into
// a pipe (the one thing a signal handler may safely do); a socket notifier
// reads it in the event loop. One watcher at a time; it puts the previous
// handlers back when it goes.
#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace tovaro {

class TerminationWatcher : public QObject {
  Q_OBJECT
 public:
  explicit TerminationWatcher(QObject* parent = nullptr);
  ~TerminationWatcher() override;

 signals:
  void terminationRequested(int signalNumber);

 private:
  void readSignals();

  QSocketNotifier* notifier_ = nullptr;
  struct sigaction previous_[3] = {};
};

}  // namespace tovaro
