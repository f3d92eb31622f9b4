// The frameless main window's own frame: dragging by the title area, resizing
// at the edges, and the window states of the small/big buttons (maximise to
// the monitor's work area, restore centred on the primary screen).
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace tovaro {

class WindowFrame : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTitleHeight = 50;  // the band at the top that drags the window
  static constexpr int kEdge = 5;          // the resizing border

  explicit WindowFrame(QWidget* window);

  void minimise();
  // Restores and centres a window these handlers maximised, maximises any other.
  void toggleMaximised();
  void maximise();
  void restoreCentred();
  bool isMaximised() const { return m_maximised; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Qt::Edges edgesAt(const QPoint& position) const;

  QWidget* m_window;
  bool m_maximised = false;
  QRect m_normalGeometry;
  // Manual move/resize when the platform cannot do it.
  Qt::Edges m_dragEdges;
  bool m_moving = false;
  QPoint m_pressGlobal;
  QRect m_pressGeometry;
};

}  // namespace tovaro
