/*
 * Offers three drop-down lists above the editor: lines with an opening bracket, open files, and
 * lines with the word public. Each list is rebuilt from the current state when its box is about to
 * open, so nothing has to follow edits or tab changes. A choice then either searches the text
 * again and moves the caret through the shared LineMarker, or selects a tab. Resizing the bar lays
 * out the boxes and their pictures anew.
 */
#include "project/navigator_bar.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "common/core/text_utils.h"
#include "project/core/current_text_lines.h"
#include "project/core/navigator_boxes.h"
#include "project/line_marker.h"
#include "project/tab_documents.h"

namespace tovaro {
namespace {

constexpr int kDesignWidth = 880;
constexpr int kDesignHeight = 22;
constexpr int kIconSize = 16;

// The three motifs, drawn at 16×16 in the program's dark blue-grey.
enum class Motif { PlusSigns, WindowWithCube, CubeOutline };

// Draws a cube that fills a square of side `size`. The front face is two thirds as wide and sits
// at the lower left: for size 9 the depth is 3 and the front is 6 by 6, starting at (x, y + 3).
// Only the visible rear edges, top and right, are drawn.
void drawCube(QPainter& p, qreal x, qreal y, qreal size) {
  qreal depth = size / 3;
  QRectF front(x, y + depth, size - depth, size - depth);
  p.drawRect(front);
  p.drawLine(front.topLeft(), front.topLeft() + QPointF(depth, -depth));
  p.drawLine(front.topRight(), front.topRight() + QPointF(depth, -depth));
  p.drawLine(front.bottomRight(), front.bottomRight() + QPointF(depth, -depth));
  p.drawLine(front.topLeft() + QPointF(depth, -depth), front.topRight() + QPointF(depth, -depth));
  p.drawLine(front.topRight() + QPointF(depth, -depth), front.bottomRight() + QPointF(depth, -depth));
}

QPixmap motifPixmap(Motif motif) {
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x3c, 0x4a, 0x5c), 1.2));
  switch (motif) {
    // Two crosses with strokes 7 long, centred at (5, 5) and (11, 11.5).
    case Motif::PlusSigns:
      p.drawLine(QPointF(1.5, 5), QPointF(8.5, 5));
      p.drawLine(QPointF(5, 1.5), QPointF(5, 8.5));
      p.drawLine(QPointF(7.5, 11.5), QPointF(14.5, 11.5));
      p.drawLine(QPointF(11, 8), QPointF(11, 15));
      break;
    case Motif::WindowWithCube:
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.drawLine(QPointF(1.5, 4.5), QPointF(14.5, 4.5));
      drawCube(p, 5, 6.5, 7);
      break;
    case Motif::CubeOutline:
      drawCube(p, 1.5, 1.5, 13);
      break;
  }
  return pixmap;
}

QLabel* pictureBox(QWidget* parent, const char* name, int x, int y, Motif motif) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setGeometry(x, y, kIconSize, kIconSize);
  label->setPixmap(motifPixmap(motif));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);  // a picture only; clicks reach the box
  return label;
}

// The width of 290 with starts at 0, 291 and 582 leaves one pixel between boxes, until spreadBoxes
// sets the real layout.
OpeningComboBox* comboBox(QWidget* parent, const char* name, int x) {
  auto* box = new OpeningComboBox(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setGeometry(x, 0, 290, kDesignHeight);
  return box;
}

}  // namespace

// The signal goes first because its handlers fill the list; measured earlier, the width would
// belong to the previous items.
void OpeningComboBox::showPopup() {
  emit aboutToOpen();
  // The list is as wide as its longest line (up to the screen's width), so
  // no line is cut off at the box's width.
  QFontMetrics metrics(view()->font());
  int widest = 0;
  for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
  // With a widest line of 400, a frame of 1 and a scroll bar of 16, this gives 400 + 2 + 16 + 24 =
  // 442.
  int wanted = widest + 2 * view()->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
  // The list's frame around the view takes a few pixels more.
  if (QScreen* screen = this->screen()) wanted = std::min(wanted, screen->availableGeometry().width() - 8);
  // The box's own width is the lower limit, so short or empty lists are not narrower than the box.
  view()->setMinimumWidth(std::max(wanted, width()));
  QComboBox::showPopup();
}

NavigatorBar::NavigatorBar(TabDocuments& tabs, LineMarker& marker, QWidget* parent)
    : QWidget(parent), tabs_(tabs), marker_(marker) {
  setObjectName(QStringLiteral("NavigatorBar"));
  // Qt holds back the resize event of a widget not yet shown, so spreadBoxes does not run before
  // the boxes below exist.
  resize(kDesignWidth, kDesignHeight);
  methods_ = comboBox(this, "组合框EX1", 0);
  files_ = comboBox(this, "组合框EX2", 291);
  publics_ = comboBox(this, "组合框EX3", 582);
  methods_->setToolTip(QStringLiteral("跳到含 ( 的行：方法和调用"));
  files_->setToolTip(QStringLiteral("切换到打开的文件"));
  publics_->setToolTip(QStringLiteral("跳到含 public 的行"));
  // Each picture sits at the left end of a box, so the box's text starts after it.
  setStyleSheet(QStringLiteral("QComboBox { padding-left: 22px; }"));
  // Made after the boxes, since later children are stacked above earlier siblings; otherwise the
  // boxes would cover the pictures.
  methodsIcon_ = pictureBox(this, "图片框EX1", 6, 3, Motif::PlusSigns);
  filesIcon_ = pictureBox(this, "图片框EX2", 70, 2, Motif::WindowWithCube);
  publicsIcon_ = pictureBox(this, "图片框EX3", 119, 3, Motif::CubeOutline);

  connect(methods_, &OpeningComboBox::aboutToOpen, this, [this] { fillLinesContaining(methods_, "("); });
  connect(publics_, &OpeningComboBox::aboutToOpen, this, [this] { fillLinesContaining(publics_, "public"); });
  connect(files_, &OpeningComboBox::aboutToOpen, this, [this] { fillOpenFilesList(files_); });
  // activated reports a choice by the user, even of the item already current. Refilling a list
  // changes the index without sending it, so opening a box causes no jump.
  connect(methods_, &QComboBox::activated, this, [this] { jumpToChosenLine(methods_); });
  connect(publics_, &QComboBox::activated, this, [this] { jumpToChosenLine(publics_); });
  connect(files_, &QComboBox::activated, this, [this] { switchToChosenFile(); });
}

// Items carry only the line's text, not its number; jumpToChosenLine finds the line again from
// that text. Letter case is ignored in the match.
void NavigatorBar::fillLinesContaining(QComboBox* box, std::string_view word) {
  const ScintillaEditor& editor = tabs_.editor();
  std::vector<std::string> lines = currentTextLines(editor.text(editor.textLength()));
  box->clear();
  for (const std::string& line : lines)
    if (containsIgnoringCase(line, word)) box->addItem(QString::fromStdString(line));
}

void NavigatorBar::jumpToChosenLine(QComboBox* box) {
  if (box->currentIndex() < 0) return;
  std::string chosen = box->itemText(box->currentIndex()).toStdString();
  const ScintillaEditor& editor = tabs_.editor();
  // Splits the text with the same function that filled the list, so the chosen text can match.
  // Lines with equal text all lead to the first of them; a negative result means no match and
  // moves nothing.
  int line = firstLineContaining(currentTextLines(editor.text(editor.textLength())), chosen);
  if (line >= 0) marker_.gotoAndMarkLine(line);
}

void NavigatorBar::fillOpenFilesList(QComboBox* box) {
  box->clear();
  // Tab 0 is the hidden first tab; the notice tab comes first.
  for (int i = 1; i < tabs_.count(); ++i) {
    QString title = tabs_.title(i);
    // The tab index is stored with the item because untitled tabs are left out: if tab 2 of 3 has
    // no title, row 1 stands for tab 3.
    if (!title.isEmpty()) box->addItem(title, i);
  }
}

void NavigatorBar::switchToChosenFile() {
  if (files_->currentIndex() < 0) return;
  tabs_.selectTab(files_->currentData().toInt());
  tabs_.focusEditorAndSelect();
}

void NavigatorBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  spreadBoxes();
}

// The boxes share the bar's width in thirds, each picture 8 pixels into its box.
void NavigatorBar::spreadBoxes() {
  // The first box's left edge is the fixed point for the layout. Only horizontal positions and box
  // widths change; heights and vertical positions stay as the constructor set them.
  NavigatorBoxes b = computeNavigatorBoxes(width(), methods_->x());
  methods_->setGeometry(methods_->x(), methods_->y(), b.methodsWidth, methods_->height());
  files_->setGeometry(b.filesLeft, files_->y(), b.filesWidth, files_->height());
  filesIcon_->move(b.filesIconLeft, filesIcon_->y());
  publics_->setGeometry(b.publicsLeft, publics_->y(), b.publicsWidth, publics_->height());
  publicsIcon_->move(b.publicsIconLeft, publicsIcon_->y());
}

}  // namespace tovaro
