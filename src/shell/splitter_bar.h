// SplitterBar: the draggable bar between two panes of a window. The bar is
// a child widget of its own painted in the line colour; dragging it shows an
// outline where the bar would go, and releasing resizes the attached panes
// (the first grows by the distance moved, the second moves and shrinks by as
// much) and moves the bar there. Nothing else is told: whoever lays out the
// window reads the panes' new sizes.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

#include "shell/core/splitter_geometry.h"

class QRubberBand;

namespace tovaro {

class SplitterBar : public QObject {
  Q_OBJECT
 public:
  explicit SplitterBar(QObject* parent = nullptr);
  ~SplitterBar() override;

  // Creates the bar window over (left, top, width, height) of `parent`.
  // Returns 1 when the bar exists (also when it already did), 0 without a
  // parent.
  int init(QWidget* parent, QColor lineColour, int left, int top, int width, int height,
           int orientation = kVerticalBar, QColor secondColour = QColor());
  // Panes the bar resizes when a drag ends; false (and nothing attached)
  // when either is missing.
  bool attachPanes(int mode, QWidget* first, QWidget* second);
  // Moves and sizes the bar; a value left out keeps its current one.
  void moveTo(std::optional<int> x, std::optional<int> y, std::optional<int> width, std::optional<int> height,
              bool noRedraw = false);
  // A bar position kept inside the parent's client area.
  BarPosition clampPosition(int x, int y) const;
  // The drag released at `released`: resizes the panes and moves the bar.
  void applyDrag(const QRect& released);

  QWidget* window() const { return window_; }
  bool exists() const { return window_ != nullptr; }
  bool dragging() const { return dragging_; }
  // The outline shown while dragging (null before the first drag).
  QWidget* dragOutline() const;

 signals:
  // A drag ended and the panes took their new sizes.
  void dragApplied();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paint();
  void onMouseMove(const QPoint& position);
  void onPress(const QPoint& position);
  void onRelease();

  QPointer<QWidget> parent_;
  QPointer<QWidget> window_;
  QPointer<QRubberBand> outline_;
  QColor lineColour_;
  int orientation_ = kVerticalBar;
  int mode_ = 0;
  QPointer<QWidget> firstPane_;
  QPointer<QWidget> secondPane_;
  bool dragging_ = false;
  QPoint grabOffset_;
  // The panes as the first drag found them, updated by every drag.
  std::optional<PanePair> savedPanes_;
};

}  // namespace tovaro
