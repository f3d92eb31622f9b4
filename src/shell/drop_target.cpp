/*
 * Works as an event filter on each watched widget, taking drags that carry local files and leaving
 * other events to the widget itself.
 */
#include "shell/drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace tovaro {
namespace {

// Links that are not local files are left out, so a drag holding only web addresses gives an empty
// list.
QStringList droppedFiles(const QMimeData* mime) {
  QStringList paths;
  if (!mime || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

}  // namespace

DropTarget::DropTarget(QObject* parent) : QObject(parent) {}

DropTarget::~DropTarget() { unregisterWindow(); }

void DropTarget::registerWindow(QWidget* window, Handler handler) {
  handler_ = std::move(handler);
  window->setAcceptDrops(true);
  addArea(window);
}

void DropTarget::addArea(QWidget* area) {
  area->installEventFilter(this);
  // Held as a QPointer, which turns null if the widget is destroyed first; unregisterWindow then
  // skips it.
  watched_.emplace_back(area);
}

void DropTarget::unregisterWindow() {
  for (const QPointer<QWidget>& widget : watched_)
    if (widget) widget->removeEventFilter(this);
  watched_.clear();
  handler_ = nullptr;
}

bool DropTarget::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (droppedFiles(drag->mimeData()).isEmpty()) return false;
      // Qt delivers a drop only where the drag was accepted, so enter and move are both answered.
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      QStringList paths = droppedFiles(drop->mimeData());
      if (paths.isEmpty()) return false;
      drop->acceptProposedAction();
      for (const QString& path : paths)
        if (handler_) handler_(path);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tovaro
