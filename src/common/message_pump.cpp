/*
 * Wraps two Qt event-loop calls: a single-shot timer tied to a context object, and one pass over
 * waiting events.
 */
#include "common/message_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace tovaro {

void deferCall(QObject* context, int milliseconds, std::function<void()> call) {
  QTimer::singleShot(milliseconds, context, std::move(call));
}

void pumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace tovaro
