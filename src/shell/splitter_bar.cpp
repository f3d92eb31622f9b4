/*
 * Turns mouse events on a plain child widget into a resize of two panes. The bar has no widget
 * class of its own: an event filter paints it and passes presses, moves and releases on. During a
 * drag only the outline moves, while the bar and panes stay put; the release hands the outline's
 * last rectangle to applyDrag, which does all the resizing and then emits dragApplied.
 */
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
  // Both are QPointers, so if the parent widget was destroyed first and took them along, they are
  // null here and the deletes do nothing.
  delete outline_;
  delete window_;
}

int SplitterBar::init(QWidget* parent, QColor lineColour, int left, int top, int width, int height,
                      int orientation, QColor /*secondColour: the outline takes the style's colours*/) {
  // A second call changes nothing, not even the colour or geometry, yet reports success.
  if (window_) return 1;
  if (!parent) return 0;
  parent_ = parent;
  lineColour_ = lineColour;
  orientation_ = orientation;
  window_ = new QWidget(parent);
  window_->setObjectName("SplitterBar");
  window_->setGeometry(left, top, width, height);
  window_->setCursor(orientation == kVerticalBar ? Qt::SplitHCursor : Qt::SplitVCursor);
  // Moves therefore arrive with no button held as well, and onMouseMove has to check dragging_.
  window_->setMouseTracking(true);
  window_->installEventFilter(this);
  window_->show();
  window_->raise();
  return 1;
}

bool SplitterBar::attachPanes(int mode, QWidget* first, QWidget* second) {
  if (!first || !second) {
    // Mode 0 means nothing is attached: onRelease then skips applyDrag. A caller passing 0 with
    // two valid panes gets the same effect.
    mode_ = 0;
    firstPane_ = nullptr;
    secondPane_ = nullptr;
    return false;
  }
  mode_ = mode;
  firstPane_ = first;
  secondPane_ = second;
  return true;
}

void SplitterBar::moveTo(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                         std::optional<int> height, bool noRedraw) {
  if (!window_) return;
  QRect g = window_->geometry();
  QRect target(x.value_or(g.x()), y.value_or(g.y()), width.value_or(g.width()), height.value_or(g.height()));
  if (target != g) window_->setGeometry(target);
  if (!noRedraw) window_->update();
}

BarPosition SplitterBar::clampPosition(int x, int y) const {
  // Before init, or once the parent is gone, there is nothing to clamp against and the position
  // comes back unchanged.
  if (!window_ || !parent_) return {x, y};
  return clampBarPosition({x, y}, window_->width(), window_->height(), parent_->width(), parent_->height());
}

void SplitterBar::applyDrag(const QRect& released) {
  if (!window_ || !firstPane_ || !secondPane_) return;
  bool vertical = orientation_ == kVerticalBar;
  // Measured from where the bar still stands, so the bar may be moved only after this. A vertical
  // bar at x 200 released at 260 gives 60; a move to the left gives a negative number.
  int delta = vertical ? released.x() - window_->x() : released.y() - window_->y();
  if (!savedPanes_) savedPanes_ = PanePair{paneRectOf(firstPane_), paneRectOf(secondPane_)};
  savedPanes_ = dragPanes(*savedPanes_, orientation_, delta);
  // The first pane keeps its place and the size across the bar; the second
  // keeps the place across the bar.
  QRect first = firstPane_->geometry();
  QRect second = secondPane_->geometry();
  const PaneRect& f = savedPanes_->first;
  const PaneRect& s = savedPanes_->second;
  if (vertical) {
    firstPane_->setGeometry(first.x(), first.y(), f.width, first.height());
    secondPane_->setGeometry(s.left, second.y(), s.width, second.height());
    moveTo(released.x(), std::nullopt, std::nullopt, std::nullopt);
  } else {
    firstPane_->setGeometry(first.x(), first.y(), first.width(), f.height);
    secondPane_->setGeometry(second.x(), s.top, second.width(), s.height);
    moveTo(std::nullopt, released.y(), std::nullopt, std::nullopt);
  }
  emit dragApplied();
}

QWidget* SplitterBar::dragOutline() const { return outline_; }

bool SplitterBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint:
      // The filter paints in the widget's place, and returning true keeps the widget from handling
      // the event itself.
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
      // A left release without a press seen on the bar is passed on as an ordinary event.
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !dragging_) break;
      onRelease();
      return true;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void SplitterBar::paint() {
  QPainter painter(window_);
  painter.fillRect(window_->rect(), lineColour_);
}

void SplitterBar::onPress(const QPoint& position) {
  dragging_ = true;
  // Where inside the bar it was grabbed, so that the outline doesn't jump to put its corner under
  // the mouse.
  grabOffset_ = position;
  if (!outline_) {
    outline_ = new QRubberBand(QRubberBand::Rectangle, parent_);
    outline_->setObjectName("SplitterBarOutline");
  }
  // The outline and the bar share a parent, so their coordinates can be exchanged without mapping.
  outline_->setGeometry(window_->geometry());
  outline_->show();
  outline_->raise();
}

void SplitterBar::onMouseMove(const QPoint& position) {
  if (!dragging_ || !outline_) return;
  // The position is relative to the bar, which doesn't move during a drag. With the bar at x 200,
  // grabbed at 3, a mouse position of 63 puts the outline at 63 + 200 - 3 = 260.
  BarPosition p = orientation_ == kVerticalBar
                      ? BarPosition{position.x() + window_->x() - grabOffset_.x(), window_->y()}
                      : BarPosition{window_->x(), position.y() + window_->y() - grabOffset_.y()};
  // Kept inside the window along the drag only: the layout makes the bar
  // as high as the tab strip, which may reach below the window's bottom,
  // and the outline stays level with the bar.
  BarPosition clamped = clampPosition(p.x, p.y);
  if (orientation_ == kVerticalBar)
    p.x = clamped.x;
  else
    p.y = clamped.y;
  outline_->move(p.x, p.y);
}

void SplitterBar::onRelease() {
  dragging_ = false;
  grabOffset_ = QPoint();
  // A null rectangle stands for no outline and stops the drag below. A press and release without a
  // move still reaches applyDrag, with a distance of 0.
  QRect released = outline_ ? outline_->geometry() : QRect();
  if (outline_) outline_->hide();
  if (mode_ != 0 && firstPane_ && secondPane_ && !released.isNull()) applyDrag(released);
}

}  // namespace tovaro
