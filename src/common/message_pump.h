// Deferred calls and message pumping on the UI thread.
#pragma once

#include <functional>

class QObject;

namespace tovaro {

// Runs `call` once, `milliseconds` later, on the UI thread, unless `context`
// is gone by then.
void deferCall(QObject* context, int milliseconds, std::function<void()> call);

// Dispatches every event waiting in the UI thread's queue.
void pumpMessages();

}  // namespace tovaro
