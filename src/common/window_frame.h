// The own frame of a frameless window: dragging by the title area and, for
// the main window, resizing at the edges, a double click that maximises, and
// the window states of the small/big buttons (maximise to the monitor's work
// area, restore centred on the primary screen). The dialogs use it to be
// dragged only.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <limits>

class QWidget;

namespace tovaro {

class WindowFrame : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTitleHeight = 50;  // the main window's band at the top that drags it
  static constexpr int kWholeWindow = std::numeric_limits<int>::max();  // a title band as tall as the window
  static constexpr int kEdge = 5;                                       // the resizing border

  // Off: no resizing edges and no maximising by double click (fixed-size dialogs).
  enum class Resizing { On, Off };

  explicit WindowFrame(QWidget* window, int titleHeight = kTitleHeight, Resizing resizing = Resizing::On);

  void minimise();
  // Restores and centres a window these handlers maximised, maximises any other.
  void toggleMaximised();
  void maximise();
  void restoreCentred();
  bool isMaximised() const { return maximised_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Qt::Edges edgesAt(const QPoint& position) const;

  QWidget* window_;
  int titleHeight_;
  bool resizable_;
  bool maximised_ = false;
  QRect normalGeometry_;
  // Manual move/resize when the platform cannot do it.
  Qt::Edges dragEdges_;
  bool moving_ = false;
  QPoint pressGlobal_;
  QRect pressGeometry_;
};

}  // namespace tovaro
