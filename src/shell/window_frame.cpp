/*
 * Gives a window moving, resizing and maximising of its own by filtering the events it receives. A
 * left press on an edge or in the title band is first offered to the platform; if that declines,
 * the press position and geometry are stored and later mouse moves are applied to them until the
 * button is released. The maximised state is kept here as a flag, and it switches edge resizing
 * and manual moving off.
 */
#include "shell/window_frame.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tovaro {

WindowFrame::WindowFrame(QWidget* window, int titleHeight, Resizing resizing)
    : QObject(window), m_window(window), m_titleHeight(titleHeight), m_resizable(resizing == Resizing::On) {
  if (m_resizable) window->setMouseTracking(true);  // edge cursors
  window->installEventFilter(this);
}

void WindowFrame::minimise() { m_window->showMinimized(); }

void WindowFrame::toggleMaximised() {
  if (m_maximised)
    restoreCentred();
  else
    maximise();
}

void WindowFrame::maximise() {
  if (m_window->isMinimized()) m_window->showNormal();
  // Taken only on the way from normal to maximised; a second call would otherwise store the
  // maximised geometry as the one to return to.
  if (!m_maximised) m_normalGeometry = m_window->geometry();
  QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
  m_window->setGeometry(screen->availableGeometry());  // the task bar stays visible
  m_maximised = true;
  m_window->show();
}

// Brings back the size from before maximising but not the position, which is always the centre of
// the primary screen. A window that was not maximised keeps its size and is only centred.
void WindowFrame::restoreCentred() {
  if (m_window->isMinimized()) m_window->showNormal();
  if (m_maximised && m_normalGeometry.isValid()) m_window->resize(m_normalGeometry.size());
  m_maximised = false;
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  QPoint centred(screen.left() + (screen.width() - m_window->width()) / 2,
                 screen.top() + (screen.height() - m_window->height()) / 2);
  if (m_window->pos() != centred) m_window->move(centred);
}

// Gives the edges within kEdge pixels of p, two of them near a corner. For a window 800 wide, x
// from 0 to 4 is the left edge and x from 795 the right one.
Qt::Edges WindowFrame::edgesAt(const QPoint& p) const {
  Qt::Edges edges;
  if (m_maximised || !m_resizable) return edges;
  if (p.x() < kEdge) edges |= Qt::LeftEdge;
  if (p.x() >= m_window->width() - kEdge) edges |= Qt::RightEdge;
  if (p.y() < kEdge) edges |= Qt::TopEdge;
  if (p.y() >= m_window->height() - kEdge) edges |= Qt::BottomEdge;
  return edges;
}

namespace {

Qt::CursorShape cursorFor(Qt::Edges edges) {
  bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical) {
    // Top left and bottom right share the diagonal that falls to the right; the other two corners
    // share the rising one.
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
  if (watched != m_window) return false;
  switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !m_resizable) return false;
      toggleMaximised();
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      QPoint p = mouse->position().toPoint();
      Qt::Edges edges = edgesAt(p);
      bool inTitle = p.y() < m_titleHeight;
      // Edges count before the title band, so a press in the top 5 pixels of a resizable window
      // resizes it instead of moving it.
      if (!edges && !inTitle) return false;
      QWindow* handle = m_window->windowHandle();
      // Without a native window handle, or when the platform refuses, the move and release cases
      // below do the work.
      bool byPlatform = handle && (edges ? handle->startSystemResize(edges) : handle->startSystemMove());
      if (!byPlatform) {
        m_dragEdges = edges;
        m_moving = !edges;
        m_pressGlobal = mouse->globalPosition().toPoint();
        m_pressGeometry = m_window->geometry();
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Measured from the press and in global coordinates, because local ones shift while the
      // window itself moves. Each step starts from the geometry at the press, so rounding and
      // skipped steps do not add up.
      QPoint delta = mouse->globalPosition().toPoint() - m_pressGlobal;
      if (m_moving) {
        // The move is swallowed, so a maximised window stays in place.
        if (m_maximised) return true;
        m_window->move(m_pressGeometry.topLeft() + delta);
        return true;
      }
      if (m_dragEdges) {
        QRect g = m_pressGeometry;
        // setLeft keeps the right side where it is: from left 100 and width 400, a delta of 20
        // gives left 120 and width 380.
        if (m_dragEdges & Qt::LeftEdge) g.setLeft(g.left() + delta.x());
        if (m_dragEdges & Qt::RightEdge) g.setRight(g.right() + delta.x());
        if (m_dragEdges & Qt::TopEdge) g.setTop(g.top() + delta.y());
        if (m_dragEdges & Qt::BottomEdge) g.setBottom(g.bottom() + delta.y());
        // A rectangle below the minimum is dropped whole. If only its size were limited, a drag at
        // the left or top edge would push the window along.
        if (g.width() >= m_window->minimumWidth() && g.height() >= m_window->minimumHeight())
          m_window->setGeometry(g);
        return true;
      }
      if (m_resizable) m_window->setCursor(cursorFor(edgesAt(mouse->position().toPoint())));
      return false;
    }
    case QEvent::MouseButtonRelease:
      m_moving = false;
      m_dragEdges = {};
      return false;
    case QEvent::Leave:
      // During a manual drag the pointer may leave the window, and the edge cursor should stay
      // until the drag ends.
      if (!m_moving && !m_dragEdges) m_window->unsetCursor();
      return false;
    default:
      return false;
  }
}

}  // namespace tovaro
