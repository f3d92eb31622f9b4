/*
 * Ties a callback to a key sequence through a QShortcut that is the window's child, so it is
 * deleted with the window.
 */
#include "shell/window_shortcut.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace tovaro {

void addWindowShortcut(QWidget* window, const QKeySequence& keys, std::function<void()> action,
                       QObject* context) {
  auto* shortcut = new QShortcut(keys, window);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, context ? context : static_cast<QObject*>(window),
                   std::move(action));
}

}  // namespace tovaro
