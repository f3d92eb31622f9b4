#include "shell/splitter_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace tovaro {
namespace {

PaneRect paneRectOf(const QWidget* widget) {
  QRect g = widget->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

}  // namespace

SplitterBar::SplitterBar(QObject* parent) : QObject(parent) {}

SplitterBar::~SplitterBar() {
  delete m_outline;
  delete m_window;
}

int SplitterBar::init(QWidget* parent, QColor lineColour, int left, int top, int width, int height,
                      int orientation, QColor /*secondColour: the outline takes the style's colours*/) {
  if (m_window) return 1;
  if (!parent) return 0;
  m_parent = parent;
  m_lineColour = lineColour;
  m_orientation = orientation;
  m_window = new QWidget(parent);
  m_window->setObjectName("SplitterBar");
  m_window->setGeometry(left, top, width, height);
  m_window->setCursor(orientation == kVerticalBar ? Qt::SplitHCursor : Qt::SplitVCursor);
  m_window->setMouseTracking(true);
  m_window->installEventFilter(this);
  m_window->show();
  m_window->raise();
  return 1;
}

bool SplitterBar::attachPanes(int mode, QWidget* first, QWidget* second) {
  if (!first || !second) {
    m_mode = 0;
    m_firstPane = nullptr;
    m_secondPane = nullptr;
    return false;
  }
  m_mode = mode;
  m_firstPane = first;
  m_secondPane = second;
  return true;
}

void SplitterBar::moveTo(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                         std::optional<int> height, bool noRedraw) {
  if (!m_window) return;
  QRect g = m_window->geometry();
  QRect target(x.value_or(g.x()), y.value_or(g.y()), width.value_or(g.width()), height.value_or(g.height()));
  if (target != g) m_window->setGeometry(target);
  if (!noRedraw) m_window->update();
}

BarPosition SplitterBar::clampPosition(int x, int y) const {
  if (!m_window || !m_parent) return {x, y};
  return clampBarPosition({x, y}, m_window->width(), m_window->height(), m_parent->width(),
                          m_parent->height());
}

void SplitterBar::applyDrag(const QRect& released) {
  if (!m_window || !m_firstPane || !m_secondPane) return;
  bool vertical = m_orientation == kVerticalBar;
  int delta = vertical ? released.x() - m_window->x() : released.y() - m_window->y();
  if (!m_savedPanes) m_savedPanes = PanePair{paneRectOf(m_firstPane), paneRectOf(m_secondPane)};
  m_savedPanes = dragPanes(*m_savedPanes, m_orientation, delta);
  // The first pane keeps its place and the size across the bar; the second
  // keeps the place across the bar.
  QRect first = m_firstPane->geometry();
  QRect second = m_secondPane->geometry();
  const PaneRect& f = m_savedPanes->first;
  const PaneRect& s = m_savedPanes->second;
  if (vertical) {
    m_firstPane->setGeometry(first.x(), first.y(), f.width, first.height());
    m_secondPane->setGeometry(s.left, second.y(), s.width, second.height());
    moveTo(released.x(), std::nullopt, std::nullopt, std::nullopt);
  } else {
    m_firstPane->setGeometry(first.x(), first.y(), first.width(), f.height);
    m_secondPane->setGeometry(second.x(), s.top, second.width(), s.height);
    moveTo(std::nullopt, released.y(), std::nullopt, std::nullopt);
  }
  emit dragApplied();
}

QWidget* SplitterBar::dragOutline() const { return m_outline; }

bool SplitterBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_window) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint:
      paint();
      return true;
    case QEvent::MouseMove:
      onMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
      return true;
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      onPress(static_cast<QMouseEvent*>(event)->position().toPoint());
      return true;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !m_dragging) break;
      onRelease();
      return true;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void SplitterBar::paint() {
  QPainter painter(m_window);
  painter.fillRect(m_window->rect(), m_lineColour);
}

void SplitterBar::onPress(const QPoint& position) {
  m_dragging = true;
  m_grabOffset = position;
  if (!m_outline) {
    m_outline = new QRubberBand(QRubberBand::Rectangle, m_parent);
    m_outline->setObjectName("SplitterBarOutline");
  }
  m_outline->setGeometry(m_window->geometry());
  m_outline->show();
  m_outline->raise();
}

void SplitterBar::onMouseMove(const QPoint& position) {
  if (!m_dragging || !m_outline) return;
  BarPosition p = m_orientation == kVerticalBar
                      ? BarPosition{position.x() + m_window->x() - m_grabOffset.x(), m_window->y()}
                      : BarPosition{m_window->x(), position.y() + m_window->y() - m_grabOffset.y()};
  // Kept inside the window along the drag only: the layout makes the bar
  // as high as the tab strip, which may reach below the window's bottom,
  // and the outline stays level with the bar.
  BarPosition clamped = clampPosition(p.x, p.y);
  if (m_orientation == kVerticalBar)
    p.x = clamped.x;
  else
    p.y = clamped.y;
  m_outline->move(p.x, p.y);
}

void SplitterBar::onRelease() {
  m_dragging = false;
  m_grabOffset = QPoint();
  QRect released = m_outline ? m_outline->geometry() : QRect();
  if (m_outline) m_outline->hide();
  if (m_mode != 0 && m_firstPane && m_secondPane && !released.isNull()) applyDrag(released);
}

}  // namespace tovaro
