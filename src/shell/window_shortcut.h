// A key combination that works wherever the keyboard focus is in a window.
#pragma once

#include <functional>

class QKeySequence;
class QObject;
class QWidget;

namespace tovaro {

// `action` runs when `keys` are pressed anywhere in `window`, and only while
// `context` (the window itself when null) exists.
void addWindowShortcut(QWidget* window, const QKeySequence& keys, std::function<void()> action,
                       QObject* context = nullptr);

}  // namespace tovaro
