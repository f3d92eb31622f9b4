// The navigator bar over the real main window: its boxes list the lines and
// tabs when they open, choosing a line moves the caret and the line marker
// onto it, choosing a tab switches to it. Also the line marker on its own.
#include "project/navigator_bar.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QScreen>

#include "editor/document_text.h"
#include "gui_test_support.h"
#include "project/line_marker.h"
#include "support/qstring_print.h"

using namespace testing_support;
using tovaro::LineMarker;
using tovaro::NavigatorBar;

namespace {

using Sci = QsciScintillaBase;

// Line numbers below are the editor's (0-based).
const std::string kSource =
    "class A {\r\n"                 // 0
    "  PUBLIC void up() {\r\n"      // 1
    "  }\r\n"                       // 2
    "  public void f(int x) {\r\n"  // 3
    "    g(x);\r\n"                 // 4
    "  }\r\n"                       // 5
    "  public void f(int x) {\r\n"  // 6
    "  }\r\n"                       // 7
    "}\r\n";

class NavigatorBarTest : public ::testing::Test {
 protected:
  NavigatorBarTest() : marker(window.editor()), bar(window.tabs(), marker, &*window) {
    bar.move(2, 90);
    bar.show();
  }

  // Opens the box's list from the keyboard and returns its entries.
  QStringList openList(QComboBox* box) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F4);
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
    if (!entries.isEmpty()) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(box->view()->window()));
    }
    return entries;
  }
  // Opens the list, goes down to entry `row` and takes it with Enter.
  void choose(QComboBox* box, int row) {
    openList(box);
    QAbstractItemView* view = box->view();
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < row; ++i) QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(box->currentIndex(), row);
  }
  std::vector<int> markedLines() {
    std::vector<int> lines;
    for (int line = 0; line < window.editor().lineCount(); ++line)
      if (window.editor().markerGet(line) & 1) lines.push_back(line);
    return lines;
  }
  int caretLine() { return static_cast<int>(window.editor().currentLine()); }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
  LineMarker marker;
  NavigatorBar bar;
};

}  // namespace

TEST_F(NavigatorBarTest, ControlsSitAtTheirPlacesUnderTheirNames) {
  NavigatorBar fresh(window.tabs(), marker);  // never shown nor resized
  EXPECT_EQ(fresh.size(), QSize(880, 22));
  struct Place {
    const char* name;
    QRect rect;
  };
  const Place places[] = {
      {"组合框EX1", {0, 0, 290, 22}}, {"组合框EX2", {291, 0, 290, 22}}, {"组合框EX3", {582, 0, 290, 22}},
      {"图片框EX1", {6, 3, 16, 16}},  {"图片框EX2", {70, 2, 16, 16}},   {"图片框EX3", {119, 3, 16, 16}},
  };
  for (const Place& p : places) {
    auto* child = fresh.findChild<QWidget*>(QString::fromUtf8(p.name));
    ASSERT_NE(child, nullptr) << p.name;
    EXPECT_EQ(child->geometry(), p.rect) << p.name;
    if (auto* picture = qobject_cast<QLabel*>(child)) {
      QImage image = picture->pixmap().toImage();
      bool drawn = false;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) drawn = drawn || qAlpha(image.pixel(x, y)) > 0;
      EXPECT_TRUE(drawn) << p.name;
    }
  }
  EXPECT_EQ(fresh.methodsBox()->objectName(), QStringLiteral("组合框EX1"));
  EXPECT_EQ(fresh.filesBox()->objectName(), QStringLiteral("组合框EX2"));
  EXPECT_EQ(fresh.publicBox()->objectName(), QStringLiteral("组合框EX3"));
}

// The bar follows the tab strip's width; the boxes take a third each.
TEST_F(NavigatorBarTest, BoxesSpreadOverTheBarsWidth) {
  bar.resize(601, 22);
  EXPECT_EQ(bar.methodsBox()->geometry(), QRect(0, 0, 200, 22));
  EXPECT_EQ(bar.filesBox()->geometry(), QRect(205, 0, 200, 22));
  EXPECT_EQ(bar.publicBox()->geometry(), QRect(410, 0, 195, 22));
  EXPECT_EQ(bar.findChild<QLabel*>(QStringLiteral("图片框EX2"))->pos(), QPoint(208, 2));
  EXPECT_EQ(bar.findChild<QLabel*>(QStringLiteral("图片框EX3"))->pos(), QPoint(413, 3));
}

TEST_F(NavigatorBarTest, BoxesListTheLinesWithTheirWordIgnoringCase) {
  ASSERT_TRUE(window.open({folder.write("A.java", kSource)}, 3));
  EXPECT_EQ(openList(bar.publicBox()),
            QStringList({"  PUBLIC void up() {", "  public void f(int x) {", "  public void f(int x) {"}));
  bar.publicBox()->hidePopup();
  EXPECT_EQ(openList(bar.methodsBox()), QStringList({"  PUBLIC void up() {", "  public void f(int x) {",
                                                     "    g(x);", "  public void f(int x) {"}));
  bar.methodsBox()->hidePopup();

  // Every opening lists the text as it is then; lines ending in LF alone count.
  setDocumentText(window.editor(), "主类 {\n  公开 函数 主函数(文本 参数)\n");
  EXPECT_EQ(openList(bar.methodsBox()), QStringList({"  公开 函数 主函数(文本 参数)"}));
  bar.methodsBox()->hidePopup();
  EXPECT_EQ(openList(bar.publicBox()), QStringList());
}

TEST_F(NavigatorBarTest, ChoosingALineMovesCaretAndMarkerOntoTheFirstLineWithIt) {
  ASSERT_TRUE(window.open({folder.write("A.java", kSource)}, 3));
  struct Case {
    QComboBox* box;
    int row;
    int line;
  };
  const Case cases[] = {
      {bar.publicBox(), 0, 1},   // 'PUBLIC' is found where it is, not at a 'public'
      {bar.publicBox(), 2, 3},   // two identical lines: the first
      {bar.methodsBox(), 2, 4},  // "    g(x);"
      {bar.publicBox(), 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    choose(c.box, c.row);
    EXPECT_EQ(caretLine(), c.line);
    EXPECT_EQ(markedLines(), std::vector<int>{c.line});
  }
}

// The box keeps its last list while closed; an entry chosen from it by the
// keyboard after the text changed may name no line any more.
TEST_F(NavigatorBarTest, ChoosingALineThatNoLongerOccursDoesNothing) {
  ASSERT_TRUE(window.open({folder.write("A.java", kSource)}, 3));
  choose(bar.methodsBox(), 0);
  ASSERT_EQ(caretLine(), 1);

  setDocumentText(window.editor(), "class A {\r\n  void renamed() {\r\n  }\r\n}\r\n");
  window.editor().gotoLine(2);
  bar.methodsBox()->setFocus();
  QTest::keyClick(bar.methodsBox(), Qt::Key_Down);  // chooses "  public void f(int x) {"
  ASSERT_EQ(bar.methodsBox()->currentIndex(), 1);
  EXPECT_EQ(caretLine(), 2);
  EXPECT_EQ(marker.lastMarkedLine(), 1);
}

TEST_F(NavigatorBarTest, FilesBoxListsTheTabsFromTheNoticeOnAndSwitches) {
  ASSERT_TRUE(window.open({folder.write("a.tq", "alpha"), folder.write("b.tq", "beta")}, 4));
  ASSERT_EQ(window.tabs().currentTab(), 3);
  EXPECT_EQ(openList(bar.filesBox()), QStringList({"更新告示", "a.tq", "b.tq"}));
  EXPECT_EQ(bar.filesBox()->itemData(2).toInt(), 3);
  bar.filesBox()->hidePopup();

  choose(bar.filesBox(), 1);
  EXPECT_EQ(window.tabs().currentTab(), 2);
  EXPECT_EQ(window.text(), "alpha");
  EXPECT_TRUE(window.component()->hasFocus());
  choose(bar.filesBox(), 0);
  EXPECT_EQ(window.tabs().currentTab(), 1);
}

TEST_F(NavigatorBarTest, LineMarkerMovesOnlyWhenTheLineChanges) {
  ASSERT_TRUE(window.open({folder.write("A.java", kSource)}, 3));
  LineMarker lines(window.editor());
  window.editor().gotoLine(5);

  // The marked line starts as 0: going there adds no marker.
  lines.gotoAndMarkLine(0);
  EXPECT_EQ(caretLine(), 0);
  EXPECT_EQ(markedLines(), std::vector<int>{});

  lines.gotoAndMarkLine(4);
  EXPECT_EQ(markedLines(), std::vector<int>{4});
  int handle = lines.lastMarkerHandle();
  lines.gotoAndMarkLine(4);
  EXPECT_EQ(markedLines(), std::vector<int>{4});
  EXPECT_EQ(lines.lastMarkerHandle(), handle);

  lines.gotoAndMarkLine(0);
  EXPECT_EQ(caretLine(), 0);
  EXPECT_EQ(markedLines(), std::vector<int>{0});

  // Removed by other means and forgotten: the same line is marked again.
  window.editor().send(Sci::SCI_MARKERDELETEALL, 0);
  lines.forgetMarkedLine();
  lines.gotoAndMarkLine(0);
  EXPECT_EQ(markedLines(), std::vector<int>{0});

  // Beyond the text: the caret stops at the last line and no marker is left.
  lines.gotoAndMarkLine(500);
  EXPECT_EQ(caretLine(), window.editor().lineCount() - 1);
  EXPECT_EQ(lines.lastMarkerHandle(), -1);
  EXPECT_EQ(markedLines(), std::vector<int>{});
  lines.gotoAndMarkLine(-1);
  EXPECT_EQ(caretLine(), 0);
}

// A list wider than its box shows its lines whole, as far as the screen's
// width allows.
TEST_F(NavigatorBarTest, ListsAreWideEnoughForTheirLongestLine) {
  struct Case {
    int length;  // characters of the long line
  };
  for (const Case& c : {Case{60}, Case{400}}) {
    const std::string line = "  void 很长的方法名(" + std::string(static_cast<size_t>(c.length), 'x') + ") {";
    ASSERT_TRUE(window.open(
        {folder.write("L" + std::to_string(c.length) + ".java", "class L {\r\n" + line + "\r\n}\r\n")},
        window.strip()->count() + 1));
    QComboBox* box = bar.methodsBox();
    ASSERT_EQ(openList(box), QStringList({QString::fromStdString(line)}));
    QWidget* popup = box->view()->window();
    QRect screen = box->screen()->availableGeometry();
    int needed = box->view()->fontMetrics().horizontalAdvance(QString::fromStdString(line));
    EXPECT_GE(box->view()->viewport()->width(), std::min(needed, screen.width() - 60)) << c.length;
    EXPECT_LE(popup->width(), screen.width()) << c.length;
    box->hidePopup();
  }
}
