/*
 * Paints the icons with QPainter on a canvas of 16 by 16 units. The public functions pass a
 * drawing routine to drawIcon, which prepares the pixmap and wraps it in a QIcon. Line colour
 * comes from the shared variable `ink`, read at the moment of drawing. The program icon's routine
 * also serves programIconImage, which scales the same units to any size.
 */
#include "shell/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace tovaro {
namespace {

// The lines of the toolbar's pictures: dark on the light window, light on
// the dark one.
QColor ink = QColor(0x3C, 0x4A, 0x5C);
// These fills are the same on light and dark windows; only `ink` changes.
const QColor kBlue(0x2F, 0x7D, 0xE1);
const QColor kYellow(0xF2, 0xB6, 0x3C);
const QColor kGreen(0x2E, 0xA0, 0x43);
const QColor kRed(0xD9, 0x30, 0x25);

// Draws on a 16×16 canvas at twice the resolution, so icons stay crisp on
// high-density screens.
QIcon drawIcon(const std::function<void(QPainter&)>& draw) {
  // 32 pixels at a ratio of 2 give the drawing routines 16 logical units a side.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  pixmap.setDevicePixelRatio(2.0);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  // Painting must be over before the pixmap is handed to the icon.
  painter.end();
  return QIcon(pixmap);
}

void arrow(QPainter& p, bool left) {
  p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Both directions share the shaft; the tip's end decides where the two head strokes meet.
  double tip = left ? 2.5 : 13.5;
  double back = left ? 8.0 : 8.0;
  p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
  p.drawLine(QPointF(tip, 8), QPointF(back, 3));
  p.drawLine(QPointF(tip, 8), QPointF(back, 13));
}

// Ten points, 36 degrees apart, alternate between the outer and inner radius. The first angle is
// -90 degrees, which is straight up because y grows downwards: centre (11.5, 11.5) with outer
// radius 4.5 starts at (11.5, 7).
void star(QPainter& p, QPointF centre, double outer, double inner, const QColor& colour) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    double radius = i % 2 == 0 ? outer : inner;
    double angle = -M_PI / 2 + i * M_PI / 5;
    QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(path);
}

void newDocument(QPainter& p) {
  QPainterPath page;
  page.moveTo(3, 1.5);
  page.lineTo(9.5, 1.5);
  page.lineTo(12.5, 4.5);
  page.lineTo(12.5, 14.5);
  page.lineTo(3, 14.5);
  page.closeSubpath();
  p.setPen(QPen(ink, 1));
  p.setBrush(Qt::white);
  p.drawPath(page);
  // Drawn last so that it lies over the page's lower right corner.
  star(p, QPointF(11.5, 11.5), 4.5, 2.0, kYellow);
}

void openFolder(QPainter& p) {
  p.setPen(QPen(ink, 1));
  // The darker back goes first, and the slanted front then covers its lower part.
  p.setBrush(kYellow.darker(115));
  p.drawRect(QRectF(1.5, 3.5, 12, 10));
  QPolygonF front{{3.5, 6.5}, {15, 6.5}, {13, 13.5}, {1.5, 13.5}};
  p.setBrush(kYellow);
  p.drawPolygon(front);
}

void downTriangle(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPolygon(QPolygonF{{4, 6}, {12, 6}, {8, 11}});
}

void floppy(QPainter& p, QPointF at, double size) {
  // The shape is designed 14 units wide and scaled from there: size 10 gives s of about 0.71. The
  // outline's width of 1 is not scaled.
  double s = size / 14.0;
  QRectF body(at.x(), at.y(), 14 * s, 14 * s);
  p.setPen(QPen(ink, 1));
  p.setBrush(kBlue);
  p.drawRoundedRect(body, 1.5 * s, 1.5 * s);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(at.x() + 3 * s, at.y() + 1 * s, 8 * s, 4.5 * s));
  p.setBrush(QColor(0xDD, 0xE6, 0xF0));
  p.drawRect(QRectF(at.x() + 3 * s, at.y() + 8 * s, 8 * s, 5 * s));
}

void gear(QPainter& p) {
  QPainterPath path;
  const int teeth = 8;
  // Sixteen steps of 22.5 degrees alternate between tooth (7.2) and gap (5.4). Each runs from half
  // a step before its middle to half a step after, so the first tooth spans -11.25 to 11.25
  // degrees.
  for (int i = 0; i < teeth * 2; ++i) {
    double radius = i % 2 == 0 ? 7.2 : 5.4;
    double a0 = (i - 0.5) * M_PI / teeth;
    double a1 = (i + 0.5) * M_PI / teeth;
    QPointF p0(8 + radius * std::cos(a0), 8 + radius * std::sin(a0));
    QPointF p1(8 + radius * std::cos(a1), 8 + radius * std::sin(a1));
    if (i == 0)
      path.moveTo(p0);
    else
      path.lineTo(p0);
    path.lineTo(p1);
  }
  path.closeSubpath();
  path.addEllipse(QPointF(8, 8), 2.3, 2.3);
  // Under this rule the ellipse, lying inside the outline, is left unfilled and becomes the hole.
  path.setFillRule(Qt::OddEvenFill);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(path);
}

}  // namespace

// Icons already made are finished pixmaps and keep their colour, so MainWindow has the toolbar
// redraw its icons after this call.
void setIconsForDarkGround(bool dark) { ink = dark ? QColor(0xC5, 0xCE, 0xDB) : QColor(0x3C, 0x4A, 0x5C); }

QIcon toolbarIcon(int item) {
  switch (item) {
    case 1:
      return drawIcon([](QPainter& p) { arrow(p, true); });
    case 2:
      return drawIcon([](QPainter& p) { arrow(p, false); });
    case 4:
      return drawIcon(newDocument);
    case 5:
      return drawIcon(openFolder);
    case 6:
      return drawIcon(downTriangle);
    case 7:
      return drawIcon([](QPainter& p) { floppy(p, QPointF(1, 1), 14); });
    case 8:
      return drawIcon([](QPainter& p) {
        floppy(p, QPointF(0.5, 0.5), 10);
        // Covers part of the first disk; offset by 5 units, it ends at 15.5, still on the canvas.
        floppy(p, QPointF(5.5, 5.5), 10);
      });
    case 11:
      return drawIcon(gear);
    default:
      return QIcon();
  }
}

QIcon runIcon() {
  return drawIcon([](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF{{4, 2.5}, {14, 8}, {4, 13.5}});
  });
}

QIcon stopIcon() {
  return drawIcon([](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(3, 3, 10, 10));
  });
}

namespace {

// The same motif as desktop/tovaro.svg, the installed scalable icon.
void drawProgramIcon(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3.5, 3.5);
  p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 4.5), QPointF(12, 4.5));
  p.drawLine(QPointF(8, 4.5), QPointF(8, 12.5));
}

}  // namespace

QIcon programIcon() { return drawIcon(drawProgramIcon); }

QImage programIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Maps the 16 units to the wanted size, pen widths included: at 48 pixels the factor is 3 and
  // the 2-unit strokes become 6 pixels wide.
  painter.scale(size / 16.0, size / 16.0);
  drawProgramIcon(painter);
  return image;
}

}  // namespace tovaro
