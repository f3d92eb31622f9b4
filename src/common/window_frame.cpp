/*
 * Gives a window moving, edge resizing, maximising and centring by filtering its events. A left
 * press in the title band or at an edge is first offered to the platform; if that declines, the
 * filter records the drag and carries it out on later moves, until a release clears it. maximise
 * stores the geometry whose size restoreCentred brings back, and maximised_ tells which of the two
 * states holds.
 */
#include "common/window_frame.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tovaro {

// The window becomes the QObject parent, so it deletes this object along with itself.
WindowFrame::WindowFrame(QWidget* window, int titleHeight, Resizing resizing)
    : QObject(window), window_(window), titleHeight_(titleHeight), resizable_(resizing == Resizing::On) {
  if (resizable_) window->setMouseTracking(true);  // edge cursors
  window->installEventFilter(this);
}

void WindowFrame::minimise() { window_->showMinimized(); }

void WindowFrame::toggleMaximised() {
  if (maximised_)
    restoreCentred();
  else
    maximise();
}

void WindowFrame::maximise() {
  if (window_->isMinimized()) window_->showNormal();
  // A second call while maximised must not store the screen-filling geometry as the normal one.
  if (!maximised_) normalGeometry_ = window_->geometry();
  QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  window_->setGeometry(screen->availableGeometry());  // the task bar stays visible
  maximised_ = true;
  window_->show();
}

void WindowFrame::restoreCentred() {
  if (window_->isMinimized()) window_->showNormal();
  if (maximised_ && normalGeometry_.isValid()) window_->resize(normalGeometry_.size());
  maximised_ = false;
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Needs the size restored above: a 1200x800 window on a 1920x1080 screen at the origin goes to
  // (360, 140).
  QPoint centred(screen.left() + (screen.width() - window_->width()) / 2,
                 screen.top() + (screen.height() - window_->height()) / 2);
  if (window_->pos() != centred) window_->move(centred);
}

Qt::Edges WindowFrame::edgesAt(const QPoint& p) const {
  Qt::Edges edges;
  if (maximised_ || !resizable_) return edges;
  if (p.x() < kEdge) edges |= Qt::LeftEdge;
  // The last pixel column is width - 1, so this band is kEdge wide like the left one. Near a
  // corner two edges are set.
  if (p.x() >= window_->width() - kEdge) edges |= Qt::RightEdge;
  if (p.y() < kEdge) edges |= Qt::TopEdge;
  if (p.y() >= window_->height() - kEdge) edges |= Qt::BottomEdge;
  return edges;
}

namespace {

Qt::CursorShape cursorFor(Qt::Edges edges) {
  bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical) {
    // Top-left and bottom-right share the falling diagonal; the other two corners share the rising
    // one.
    bool falling = ((edges & Qt::LeftEdge) && (edges & Qt::TopEdge)) ||
                   ((edges & Qt::RightEdge) && (edges & Qt::BottomEdge));
    return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  }
  if (horizontal) return Qt::SizeHorCursor;
  if (vertical) return Qt::SizeVerCursor;
  return Qt::ArrowCursor;
}

}  // namespace

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !resizable_) return false;
      toggleMaximised();
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      QPoint p = mouse->position().toPoint();
      Qt::Edges edges = edgesAt(p);
      bool inTitle = p.y() < titleHeight_;
      if (!edges && !inTitle) return false;
      QWindow* handle = window_->windowHandle();
      // No edge means the title band was pressed. When the platform takes the drag, moving_ and
      // dragEdges_ are not set, so the move handling below does not compete with it.
      bool byPlatform = handle && (edges ? handle->startSystemResize(edges) : handle->startSystemMove());
      if (!byPlatform) {
        dragEdges_ = edges;
        moving_ = !edges;
        pressGlobal_ = mouse->globalPosition().toPoint();
        pressGeometry_ = window_->geometry();
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      QPoint delta = mouse->globalPosition().toPoint() - pressGlobal_;
      if (moving_) {
        if (maximised_) return true;
        window_->move(pressGeometry_.topLeft() + delta);
        return true;
      }
      if (dragEdges_) {
        // Each step starts from the geometry at the press, so steps do not add up: pulling the
        // left edge of an 800 wide window by +50 gives 750.
        QRect g = pressGeometry_;
        if (dragEdges_ & Qt::LeftEdge) g.setLeft(g.left() + delta.x());
        if (dragEdges_ & Qt::RightEdge) g.setRight(g.right() + delta.x());
        if (dragEdges_ & Qt::TopEdge) g.setTop(g.top() + delta.y());
        if (dragEdges_ & Qt::BottomEdge) g.setBottom(g.bottom() + delta.y());
        // A step that would go below the minimum size is dropped whole; the next one that fits
        // applies in full.
        if (g.width() >= window_->minimumWidth() && g.height() >= window_->minimumHeight())
          window_->setGeometry(g);
        return true;
      }
      if (resizable_) window_->setCursor(cursorFor(edgesAt(mouse->position().toPoint())));
      return false;
    }
    case QEvent::MouseButtonRelease:
      moving_ = false;
      dragEdges_ = {};
      return false;
    case QEvent::Leave:
      // The pointer may leave the window during a drag, and the resize cursor has to stay until it
      // ends.
      if (!moving_ && !dragEdges_) window_->unsetCursor();
      return false;
    default:
      return false;
  }
}

}  // namespace tovaro
