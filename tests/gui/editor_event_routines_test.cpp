// The routines bound to the visible editor's events, driven through the real
// main window: clicks and the error-line marker, focus and the completion
// list, the edit range and the Ctrl flag, and keyword tips on dwell.
#include "assist/editor_event_routines.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTreeWidget>

#include "assist/keyword_tip.h"
#include "common/core/texts.h"
#include "editor/editor_registry.h"
#include "gui_test_support.h"
#include "project/line_marker.h"

using namespace testing_support;
using namespace tovaro;
using Sci = QsciScintillaBase;

namespace {

class EditorEventRoutinesTest : public ::testing::Test {
 protected:
  EditorEventRoutinesTest() {
    std::string text;
    for (int i = 0; i < 12; ++i) text += "line " + std::to_string(i) + "\r\n";
    EXPECT_TRUE(window.open({folder.write("t.tq", text)}, 3));
  }

  const ScintillaEditor& ed() { return window.editor(); }
  QTreeWidget* list() { return window->controls().systemCompletionList; }
  bool marked(int line) { return (ed().markerGet(line) & 1) != 0; }
  void clickLine(int line) {
    sptr position = ed().positionFromLine(line) + 2;
    QPoint point(ed().pointXFromPosition(position), ed().pointYFromPosition(position) + 2);
    QTest::mouseClick(window.component()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  }
  void showListAt(int line) {
    ed().gotoPos(ed().lineEndPosition(line));
    ed().grabFocus();
    QTest::keyClicks(window.component(), " pu");
  }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
};

}  // namespace

TEST_F(EditorEventRoutinesTest, AClickAwayRemovesTheErrorLineMarker) {
  struct Case {
    int markedLine;
    int clickedLine;
    bool kept;
  };
  const Case cases[] = {
      {5, 8, false},  // another line
      {5, 5, true},   // the marked line itself
      {0, 8, true},   // a marker on line 0 is never removed by a click
  };
  for (const Case& c : cases) {
    LineMarker& marker = window->lineMarker();
    marker.gotoAndMarkLine(c.markedLine == 0 ? 1 : 0);  // a different line first, so the next call marks
    marker.gotoAndMarkLine(c.markedLine);
    ASSERT_TRUE(marked(c.markedLine));
    clickLine(c.clickedLine);
    ASSERT_EQ(ed().currentLine(), c.clickedLine);
    EXPECT_EQ(marked(c.markedLine), c.kept) << c.markedLine << " " << c.clickedLine;
    EXPECT_EQ(marker.lastMarkedLine(), c.kept ? c.markedLine : -1);
    ed().send(Sci::SCI_MARKERDELETEALL, 0);
  }
}

TEST_F(EditorEventRoutinesTest, AClickHidesTheListAndClearsTheListFocus) {
  showListAt(2);
  ASSERT_TRUE(list()->isVisible());
  QTest::keyClick(window.component(), Qt::Key_Down);
  ASSERT_TRUE(window->completion().listHasFocus());
  clickLine(6);
  EXPECT_FALSE(list()->isVisible());
  EXPECT_FALSE(window->completion().listHasFocus());
}

TEST_F(EditorEventRoutinesTest, LosingFocusToTheListKeepsItToAnotherWidgetHidesIt) {
  showListAt(2);
  QTest::keyClick(window.component(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), list());
  EXPECT_TRUE(list()->isVisible());

  clickLine(3);
  showListAt(4);
  ASSERT_TRUE(list()->isVisible());
  window->controls().outputPane->setFocus();
  EXPECT_FALSE(list()->isVisible());
}

TEST_F(EditorEventRoutinesTest, CtrlFlagAndEditRange) {
  EditorEventRoutines& routines = window->editorRoutines();
  ed().gotoPos(ed().positionFromLine(3));
  QTest::keyClick(window.component(), Qt::Key_X, Qt::ControlModifier);  // nothing selected: nothing cut
  EXPECT_TRUE(routines.ctrlHeld());                                     // an X key-up leaves it set
  EXPECT_EQ(routines.editRange().firstLine, 3);
  EXPECT_EQ(routines.editRange().lastLine, 3);

  ed().gotoPos(ed().positionFromLine(6));
  QTest::keyClick(window.component(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(routines.ctrlHeld());  // only a V key-up clears it
  EXPECT_EQ(routines.editRange().lastLine, 6);

  // A selection made alone sets the range to its lines. The component
  // reports what changed when it next paints, so earlier changes are
  // reported first.
  ed().gotoPos(ed().positionFromLine(2) + 1);
  window.component()->viewport()->repaint();  // the component reports the caret move as it paints
  for (int i = 0; i < 7; ++i) QTest::keyClick(window.component(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return routines.editRange().lastLine == 9; }, 2000));
  EXPECT_EQ(routines.editRange().firstLine, 2);

  // A typed character: the caret line.
  ed().gotoPos(ed().lineEndPosition(4));
  QTest::keyClicks(window.component(), "a");
  EXPECT_EQ(routines.editRange().firstLine, 4);
  EXPECT_EQ(routines.editRange().lastLine, 4);
}

TEST_F(EditorEventRoutinesTest, UndoBelowTheCtrlLineRecoloursFromTheOutermostBlock) {
  // Line 3 is not indented as its block would have it: re-indenting it after
  // the undo would be an edit that takes the redo away.
  const std::string text =
      "主类 甲\r\n"                         // 0
      "\t函数 公开_静态_无返回值 f ()\r\n"  // 1
      "\t\t整数型 a = 1;\r\n"               // 2
      "整数型 b = 2;\r\n"                   // 3
      "\t\t\r\n"                            // 4
      "\t结束 函数\r\n"                     // 5
      "结束 主类\r\n"                       // 6
      "\r\n"                                // 7
      "整数型 c = 3;\r\n";                  // 8
  ASSERT_TRUE(window.open({folder.write("u.tq", utf8ToGbk(text))}, 4));
  auto wordStyle = [&](int line) { return ed().styleAt(ed().lineIndentPosition(line)); };
  auto clearStyles = [&] {
    ed().startStyling(0, 0xFF);
    ed().setStyling(0, ed().length());
  };
  ASSERT_NE(wordStyle(2), 0);

  ed().gotoPos(ed().lineEndPosition(4));
  QTest::keyClicks(window.component(), "x");
  ed().gotoPos(ed().positionFromLine(2));  // Ctrl goes down on line 2
  clearStyles();
  QTest::keyClick(window.component(), Qt::Key_Z, Qt::ControlModifier);  // undoes the x on line 4
  EXPECT_EQ(ed().currentLine(), 4);
  for (int line : {1, 2, 3}) EXPECT_NE(wordStyle(line), 0) << line;  // from the outermost header (0) ...
  EXPECT_EQ(wordStyle(8), 0);                                        // ... to the caret line only
  EXPECT_EQ(ed().lineText(3), "整数型 b = 2;\r\n");
  EXPECT_EQ(window->editorRoutines().editRange().firstLine, 4);

  // The text stayed as the undo history has it, so redo still works.
  QTest::keyClick(window.component(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(ed().lineText(4), "\t\tx\r\n");
  QTest::keyClick(window.component(), Qt::Key_Z, Qt::ControlModifier);

  // Only a V key-up clears the Ctrl flag: a plain z repeats the recolouring.
  clearStyles();
  QTest::keyClicks(window.component(), "z");
  EXPECT_NE(wordStyle(1), 0);  // beyond the lines around the caret that typing recolours
  EXPECT_EQ(wordStyle(8), 0);
}

TEST_F(EditorEventRoutinesTest, AnAppendedChunkClearsTheMarkerFromEveryLine) {
  ed().send(Sci::SCI_MARKERADD, 2, 0);
  ed().send(Sci::SCI_MARKERADD, 7, 0);
  ChunkLoaded loaded{1};
  raiseEvent(*window->editors().at(1), loaded);
  EXPECT_FALSE(marked(2));
  EXPECT_FALSE(marked(7));
}

namespace {

class KeywordTipTest : public ::testing::Test {
 protected:
  KeywordTipTest() {
    EXPECT_TRUE(window.open({folder.write("t.tq", utf8ToGbk("\t整数型 甲 = 0;  abstract int\r\n"))}, 3));
  }
  const ScintillaEditor& ed() { return window.editor(); }
  sptr positionOf(const std::string& utf8) {
    std::string text = window.text();
    return static_cast<sptr>(text.find(utf8));
  }
  bool tipShown() { return ed().send(Sci::SCI_CALLTIPACTIVE) != 0; }
  // A dwell notification of the component at `position`.
  void dwell(sptr position, bool end) {
    if (end)
      emit window.component()->SCN_DWELLEND(static_cast<int>(position), 0, 0);
    else
      emit window.component()->SCN_DWELLSTART(static_cast<int>(position), 0, 0);
  }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
};

}  // namespace

TEST_F(KeywordTipTest, DwellShowsTheShippedTipAndItsEndClosesIt) {
  const std::string& shown = window->keywordTip().shownText();
  dwell(positionOf("整数型"), false);
  EXPECT_TRUE(tipShown());
  EXPECT_EQ(shown.rfind("关键：整数型\r\n\r\n释义：[整数型] [int]", 0), 0u) << shown;
  dwell(positionOf("整数型"), true);
  EXPECT_FALSE(tipShown());

  dwell(positionOf("abstract"), false);
  EXPECT_NE(shown.find("[抽象] [abstract]"), std::string::npos) << shown;
  dwell(positionOf("abstract"), true);

  dwell(positionOf(";  ") + 2, false);  // between two blanks: no word
  EXPECT_FALSE(tipShown());
  EXPECT_TRUE(shown.empty());
}

TEST_F(KeywordTipTest, TipFilesAreReadAtEveryDwell) {
  TempFolder libs;
  KeywordTip tip(ed(), libs.path());
  libs.write("a.tkts", utf8ToGbk("[int] 第一版\r\n"));
  libs.write("b.tkts", utf8ToGbk("[INT] 后一个文件\r\n"));
  sptr intWord = positionOf(" int") + 2;
  tip.showKeywordTip(intWord, false);
  EXPECT_EQ(tip.shownText(), "关键：int\r\n\r\n释义：[INT] 后一个文件\r\n");  // the later file's line

  libs.write("b.tkts", utf8ToGbk("[int] 改过了\r\n"));
  tip.showKeywordTip(intWord, false);
  EXPECT_EQ(tip.shownText(), "关键：int\r\n\r\n释义：[int] 改过了\r\n");

  tip.showKeywordTip(positionOf("整数型"), false);  // 整数型 has no tip in these files
  EXPECT_TRUE(tip.shownText().empty());

  KeywordTip missing(ed(), libs.file("no-such-folder"));
  missing.showKeywordTip(intWord, false);
  EXPECT_TRUE(missing.shownText().empty());
}

// A tip shown for a word near the screen's right or bottom edge stays on the
// screen whole.
TEST_F(KeywordTipTest, TipsStayInsideTheScreen) {
  QScreen* screen = window->screen();
  ASSERT_NE(screen, nullptr);
  const QRect area = screen->availableGeometry();
  // A tip of a few words, so it fits on the offscreen screen.
  TempFolder libs;
  libs.write("a.tkts", utf8ToGbk("[abstract] 抽象\r\n"));
  KeywordTip tip(ed(), libs.path());
  sptr word = positionOf("abstract");
  QWidget* viewport = window.component()->viewport();
  auto wordOnScreen = [&] {
    return viewport->mapToGlobal(QPoint(static_cast<int>(ed().send(Sci::SCI_POINTXFROMPOSITION, 0, word)),
                                        static_cast<int>(ed().send(Sci::SCI_POINTYFROMPOSITION, 0, word))));
  };
  struct Case {
    const char* edge;
    QPoint wordAt;  // where the word is brought on the screen
  };
  for (const Case& c : {Case{"right", QPoint(area.right() - 40, area.top() + 100)},
                        Case{"bottom", QPoint(area.left() + 100, area.bottom() - 20)},
                        Case{"corner", QPoint(area.right() - 40, area.bottom() - 20)}}) {
    SCOPED_TRACE(c.edge);
    window->move(window->pos() + (c.wordAt - wordOnScreen()));
    ASSERT_EQ(wordOnScreen(), c.wordAt);
    tip.showKeywordTip(word, false);
    ASSERT_TRUE(tipShown());
    QWidget* shown = nullptr;
    for (QWidget* w : window.component()->findChildren<QWidget*>())
      if (w->isWindow() && w->isVisible() && w->inherits("QsciSciCallTip")) shown = w;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(area.contains(shown->geometry())) << shown->geometry().x() << "," << shown->geometry().y()
                                                  << " " << shown->width() << "x" << shown->height();
    tip.showKeywordTip(word, true);
  }
}
