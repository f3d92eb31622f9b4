// Deferred calls and message-pumping waits on the UI thread.
#pragma once

#include <functional>

class QObject;

namespace tovaro {

// Runs `call` once, `milliseconds` later, on the UI thread, unless `context`
// is gone by then.
void deferCall(QObject* context, int milliseconds, std::function<void()> call);

// Dispatches every event waiting in the UI thread's queue.
void pumpMessages();

// Waits `milliseconds` while still dispatching events.
void waitPumpingMessages(int milliseconds);

}  // namespace tovaro
