// Long documents in the real editor: a text of more than 1000 lines shows
// its first 1001 lines with the more-text marker, clicks on the marker in
// margin 0 load the rest in chunks coloured as the whole text would be
// (Shift+click loads all of it), and the document stays whole for saving,
// the change marker and other tabs.
#include "editor/long_document.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <functional>

#include "common/core/texts.h"
#include "editor/document_state.h"
#include "editor/highlighter.h"
#include "editor/reindent.h"
#include "editor_fixture.h"
#include "gui_test_support.h"
#include "project/change_marker.h"

using namespace testing_support;
using namespace tovaro;

namespace {

using Sci = QsciScintillaBase;

constexpr int kMoreTextMask = 1 << kMoreTextMarker;

// `lines` component lines of dialect text (no line break after the last),
// with block comments that cross chunk joins and a few lines ending in LF.
std::string dialectText(int lines, const std::string& lineEnd = "\r\n") {
  static const char* const pattern[] = {
      "主类 类甲",
      "  函数 公开_静态_无返回值 入口(文本型 参数) {",
      "    整数型 数 = 123;  // 行注释",
      "    系统.输出.打印换行(\"文本\" + 数);",
      "    /* 块注释开始",
      "       仍是注释",
      "    块注释结束 */ 如果 数 > 1",
      "      数 = 数 + 1;",
      "    结束 如果",
      "  }",
      "结束 主类",
  };
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += pattern[i % std::size(pattern)];
    text += " " + std::to_string(i);
    if (i + 1 < lines) text += (i % 97 == 5) ? std::string("\n") : lineEnd;
  }
  return text;
}

// Clicks margin 0 on `line` of the editor as a user does, scrolling it into view first.
void clickMarginZero(const ScintillaEditor& ed, sptr line, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ed.send(Sci::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
  int y = ed.pointYFromPosition(ed.positionFromLine(line)) + ed.textHeight(line) / 2;
  QTest::mouseClick(ed.window()->viewport(), Qt::LeftButton, modifiers, QPoint(10, y));
}

// Counts event 100010 of editor 1.
class ChunkEvents {
 public:
  explicit ChunkEvents(EditorRegistry& editors) {
    editors.bindEvent(kEventChunkLoaded, EventRoutine::of<ChunkLoaded>([this](ChunkLoaded& loaded) {
                        ++count;
                        lastIndex = loaded.editorIndex;
                      }),
                      1);
  }
  // Waits until `expectedCount` loads have been reported.
  bool waitForLoad(int expectedCount) {
    return QTest::qWaitFor([&] { return count >= expectedCount; }, 5000);
  }
  int count = 0;
  int lastIndex = 0;
};

sptr lastLine(const ScintillaEditor& ed) { return ed.lineCount() - 1; }

// Clicks the marker on the last line until the whole document is loaded;
// returns the number of chunk loads.
int loadEverythingByClicks(const ScintillaEditor& ed, ChunkEvents& events) {
  int loads = 0;
  while (ed.markerGet(lastLine(ed)) == kMoreTextMask) {
    clickMarginZero(ed, lastLine(ed));
    ++loads;
    if (!events.waitForLoad(events.count + 1)) return -1;
  }
  return loads;
}

}  // namespace

TEST(LongDocument, LineCountsDecideWhatIsShownFirst) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  ChunkEvents events{fixture.editors()};
  struct Case {
    std::string text;
    sptr shownLines;
    bool marker;
    size_t deferredBytes;
  };
  const std::string text5000 = dialectText(5000);
  const Case cases[] = {
      {dialectText(1000), 1000, false, 0},
      {dialectText(1000) + "\r\n", 1001, true, 0},  // line 1000 is empty: an empty rest
      {text5000, 1001, true, text5000.size() - dialectText(1001).size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownLines);
    fixture.setText(c.text);
    EXPECT_EQ(ed.lineCount(), c.shownLines);
    EXPECT_EQ(ed.markerGet(1000), c.marker ? kMoreTextMask : 0);
    std::string deferred = deferredTextOf(ed, ed.document());
    EXPECT_EQ(deferred.size(), c.deferredBytes);
    EXPECT_EQ(fixture.text() + deferred, c.text);
  }

  // A click on the marker of an empty rest changes nothing: the load a
  // click starts is a call queued at once, and it would have run by now.
  fixture.setText(dialectText(1000) + "\r\n");
  clickMarginZero(ed, 1000);
  ASSERT_TRUE(waitPastDeferredCalls(0));
  EXPECT_EQ(events.count, 0);
  EXPECT_EQ(ed.lineCount(), 1001);
  EXPECT_EQ(ed.markerGet(1000), kMoreTextMask);
  EXPECT_TRUE(ed.window()->isEnabled());
}

TEST(LongDocument, ChunksJoinToTheTextWithTheColoursOfTheWholeText) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  ChunkEvents events{fixture.editors()};
  const std::string text = dialectText(5000);
  fixture.setText(text);
  // A run makes the editor read-only; loading is no edit and still works.
  ed.readOnly(true);

  sptr before = ed.length();
  clickMarginZero(ed, 1000);
  ASSERT_TRUE(events.waitForLoad(1));
  EXPECT_EQ(events.lastIndex, 1);
  EXPECT_TRUE(ed.window()->isEnabled());
  EXPECT_TRUE(ed.readOnly());
  // One chunk: at least the chunk size, ending on a whole line, the marker on
  // the new last line only, the caret there.
  EXPECT_GE(ed.length() - before, fixture.editors().at(1)->chunkSize);
  EXPECT_LT(ed.length() - before, fixture.editors().at(1)->chunkSize + 200);
  EXPECT_EQ(ed.markerGet(1000), 0);
  EXPECT_EQ(ed.markerGet(lastLine(ed)), kMoreTextMask);
  EXPECT_EQ(ed.currentLine(), lastLine(ed));
  EXPECT_EQ(fixture.text() + deferredTextOf(ed, ed.document()), text);

  int loads = loadEverythingByClicks(ed, events);
  EXPECT_GT(loads, 5);
  EXPECT_EQ(fixture.text(), text);
  EXPECT_EQ(deferredTextOf(ed, ed.document()), "");
  EXPECT_EQ(ed.markerGet(lastLine(ed)), 0);

  // The same text coloured at once in the scratch editor.
  const ScintillaEditor& whole = fixture.editors().at(2)->editor;
  whole.send(Sci::SCI_SETTEXT, 0, reinterpret_cast<sptr>(text.c_str()));
  highlightRange(whole, 0, whole.length());
  std::string loadedCells = ed.styledText(0, 0);
  std::string wholeCells = whole.styledText(0, 0);
  ASSERT_EQ(loadedCells.size(), wholeCells.size());
  for (sptr line = 0; line < ed.lineCount(); ++line) {
    sptr from = ed.positionFromLine(line);
    sptr to = ed.lineEndPosition(line);
    std::string loadedLine = loadedCells.substr(2 * from, 2 * (to - from));
    if (loadedLine != wholeCells.substr(2 * from, 2 * (to - from))) {
      ADD_FAILURE() << "styles differ on line " << line << ": " << ed.textRange(from, to);
      break;
    }
  }
  // The fold levels too.
  setFoldLevels(whole, 0, lastLine(whole));
  for (sptr line = 0; line < ed.lineCount(); ++line)
    if (ed.foldLevel(line) != whole.foldLevel(line)) {
      ADD_FAILURE() << "fold level differs on line " << line;
      break;
    }
}

// A file that is one class, with blocks opened and closed at every depth and
// a closing too many: chunks joined anywhere get the whole text's fold levels.
TEST(LongDocument, FoldLevelsOfChunksDeepInOneClassAreThoseOfTheWholeText) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  ChunkEvents events{fixture.editors()};
  std::string text = "主类 甲\r\n  函数 公开_静态_无返回值 入口(文本型 参数) {\r\n";
  static const char* const body[] = {"如果 a",          "x = 1;", "判断循环首 b", "{ y = 2;", "}",
                                     "结束 判断循环首", "z = 3;", "结束 如果",    "w = 4;"};
  for (int i = 0; i < 1400; ++i) text += std::string(body[i % std::size(body)]) + "\r\n";
  text += "}\r\n}\r\n结束 主类\r\n结束 主类";
  fixture.editors().at(1)->chunkSize = 300;
  fixture.setText(text);
  ASSERT_GT(loadEverythingByClicks(ed, events), 5);
  ASSERT_EQ(fixture.text(), text);

  const ScintillaEditor& whole = fixture.editors().at(2)->editor;
  whole.send(Sci::SCI_SETTEXT, 0, reinterpret_cast<sptr>(text.c_str()));
  setFoldLevels(whole, 0, lastLine(whole));
  for (sptr line = 0; line < ed.lineCount(); ++line)
    ASSERT_EQ(ed.foldLevel(line), whole.foldLevel(line)) << "line " << line << ": " << ed.lineText(line);
}

TEST(LongDocument, AnyChunkSizeKeepsEveryByteAndShiftClickLoadsAll) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  ChunkEvents events{fixture.editors()};
  const std::string text = dialectText(1030) + "\r\n";
  // Sizes that put the cut on a CR, on the LF of a CR LF, and inside a line.
  for (int size : {1, 2, 3, 37, 38, 39, 500}) {
    SCOPED_TRACE(size);
    fixture.editors().at(1)->chunkSize = size;
    fixture.setText(text);
    EXPECT_GT(loadEverythingByClicks(ed, events), 0);
    EXPECT_EQ(fixture.text(), text);
  }

  fixture.editors().at(1)->chunkSize = 8000;
  fixture.setText(dialectText(20000));
  int before = events.count;
  clickMarginZero(ed, 1000, Qt::ShiftModifier);
  ASSERT_TRUE(events.waitForLoad(before + 1));
  EXPECT_EQ(fixture.text(), dialectText(20000));
  EXPECT_EQ(ed.lineCount(), 20000);
  EXPECT_EQ(ed.markerGet(lastLine(ed)), 0);
  EXPECT_EQ(deferredTextOf(ed, ed.document()), "");
}

// The rest of a document no tab holds goes with its editor: a later editor
// whose document takes the same address must start without it.
TEST(LongDocument, ARestWithoutATabGoesWithItsEditor) {
  size_t before = documentsWithDeferredRest();
  {
    EditorFixture fixture;
    fixture.setText(dialectText(3000));
    ASSERT_EQ(documentsWithDeferredRest(), before + 1);
  }
  EXPECT_EQ(documentsWithDeferredRest(), before);
  EditorFixture next;
  EXPECT_EQ(deferredTextOf(next.editor(), next.editor().document()), "");
}

namespace {

class LongFileTest : public ::testing::Test {
 protected:
  // A long GBK file opened in a tab of its own.
  std::string openLongFile(const std::string& name, int lines) {
    std::string bytes = utf8ToGbk(dialectText(lines));
    std::string path = folder.write(name, bytes);
    EXPECT_TRUE(window.open({path}, window.strip()->count() + 1));
    return bytes;
  }
  const ScintillaEditor& ed() { return window.editor(); }
  std::string wholeText() { return window.tabs().currentText(); }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
  ChunkEvents events{window->editors()};
};

}  // namespace

TEST_F(LongFileTest, PartlyLoadedDocumentIsSavedWholeAndComparedWhole) {
  QTimer timer;
  ChangeMarker marker(window.tabs(), window->controls().fileNameButton, &timer);
  std::string bytes = openLongFile("long.tq", 3000);
  ASSERT_EQ(ed().lineCount(), 1001);
  EXPECT_FALSE(marker.currentTabModified());

  clickMarginZero(ed(), 1000);
  ASSERT_TRUE(events.waitForLoad(1));
  ASSERT_LT(ed().lineCount(), 3000);
  EXPECT_FALSE(marker.currentTabModified()) << "a load is no edit";

  // An undo cannot take the loaded chunk out again.
  QTest::keyClick(window.component(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(utf8ToGbk(wholeText()), bytes);

  QTest::keyClick(window.component(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(readBytes(folder.file("long.tq")), bytes);

  ed().gotoPos(0);
  QTest::keyClick(window.component(), Qt::Key_X);
  EXPECT_TRUE(marker.currentTabModified());
  QTest::keyClick(window.component(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(readBytes(folder.file("long.tq")), "x" + bytes);
  EXPECT_FALSE(marker.currentTabModified());
}

TEST_F(LongFileTest, ALoadStaysWithItsDocumentWhileAnotherOpensOrTabsSwitch) {
  std::string first = openLongFile("first.tq", 3000);
  int firstTab = window.tabs().currentTab();
  sptr firstDocument = ed().document();

  // The click asks for a load; before it runs another long file opens.
  clickMarginZero(ed(), 1000);
  std::string second = utf8ToGbk(dialectText(2500).replace(0, 6, "副类 乙"));
  window->opener().setPendingPath(folder.write("second.tq", second));
  window->opener().openPendingFile();
  ASSERT_NE(ed().document(), firstDocument);
  ASSERT_TRUE(events.waitForLoad(1));

  // The second document is as it was opened; the first got its chunk.
  EXPECT_EQ(ed().lineCount(), 1001);
  EXPECT_EQ(ed().markerGet(1000), kMoreTextMask);
  EXPECT_EQ(utf8ToGbk(wholeText()), second);
  EXPECT_TRUE(ed().lineText(0).starts_with("副类 乙"));

  // Switching tabs before the load runs: the load still goes to its document.
  clickMarginZero(ed(), 1000);
  window.tabs().selectTab(firstTab);
  ASSERT_TRUE(events.waitForLoad(2));
  EXPECT_GT(ed().lineCount(), 1001) << "the first document kept its first chunk";
  EXPECT_EQ(utf8ToGbk(wholeText()), first);
  window.tabs().selectTab(firstTab + 1);
  EXPECT_GT(ed().lineCount(), 1001);
  EXPECT_EQ(utf8ToGbk(wholeText()), second);
  EXPECT_EQ(ed().markerGet(lastLine(ed())), kMoreTextMask);
}

// Keys that mean the whole document act on all of it, never silently on the
// loaded part: select all, Ctrl+End, Ctrl+Shift+End, and a copy or cut whose
// selection reaches the loaded end load the rest first.
TEST(LongDocument, WholeDocumentKeysLoadTheRestFirst) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  ChunkEvents events{fixture.editors()};
  const std::string text = dialectText(20000);
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto clipboardText = [&] { return clipboard->text().toStdString(); };
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) { QTest::keyClick(ed.window(), k, m); };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"select all, copy",
       [&] {
         key(Qt::Key_A, ctrl);
         key(Qt::Key_C, ctrl);
       },
       [&] { EXPECT_EQ(clipboardText(), text); }},
      {"Ctrl+End", [&] { key(Qt::Key_End, ctrl); },
       [&] { EXPECT_EQ(ed.currentPos(), static_cast<sptr>(text.size())); }},
      {"Ctrl+Shift+End from line 10, copy",
       [&] {
         ed.gotoLine(10);
         key(Qt::Key_End, ctrl | Qt::ShiftModifier);
         key(Qt::Key_C, ctrl);
       },
       [&] { EXPECT_EQ(clipboardText(), text.substr(static_cast<size_t>(ed.positionFromLine(10)))); }},
      {"cut from line 500 to the loaded end",
       [&] {
         ed.setSelection(ed.positionFromLine(500), ed.length());
         key(Qt::Key_X, ctrl);
       },
       [&] {
         size_t cut = static_cast<size_t>(ed.currentPos());
         EXPECT_EQ(clipboardText(), text.substr(cut));
         EXPECT_EQ(fixture.text(), text.substr(0, cut));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.setText(text);
    ASSERT_EQ(ed.lineCount(), 1001);
    int before = events.count;
    c.act();
    EXPECT_EQ(deferredTextOf(ed, ed.document()), "");
    EXPECT_EQ(events.count, before + 1);
    EXPECT_EQ(ed.markerGet(1000), 0) << "no marker is left behind";
    c.check();
  }

  // A copy inside the loaded part loads nothing.
  fixture.setText(text);
  ed.setSelection(ed.positionFromLine(3), ed.positionFromLine(5));
  key(Qt::Key_C, ctrl);
  EXPECT_EQ(clipboardText(), ed.textRange(ed.positionFromLine(3), ed.positionFromLine(5)));
  EXPECT_EQ(ed.lineCount(), 1001);
  EXPECT_FALSE(deferredTextOf(ed, ed.document()).empty());
}

// The more-text marker says what it is and what a click does.
TEST(LongDocument, TheMoreTextMarkerHasATooltip) {
  EditorFixture fixture;
  const ScintillaEditor& ed = fixture.editor();
  fixture.setText(dialectText(3000));
  // A tooltip hides only after a delay: the one shown before says "-".
  auto tipAt = [&](sptr line, int x) {
    QToolTip::showText(QPoint(0, 0), QStringLiteral("-"), ed.window()->viewport());
    ed.send(Sci::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
    QPoint at(x, ed.pointYFromPosition(ed.positionFromLine(line)) + ed.textHeight(line) / 2);
    QHelpEvent help(QEvent::ToolTip, at, ed.window()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(ed.window()->viewport(), &help);
    return QToolTip::text();
  };
  QString tip = tipAt(1000, 5);
  EXPECT_TRUE(tip.contains(QStringLiteral("尚未载入"))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("单击"))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("Shift+单击"))) << tip.toStdString();
  EXPECT_EQ(tipAt(999, 5), "-") << "a line without the marker";
  EXPECT_EQ(tipAt(1000, 300), "-") << "the text, not the margin";
}
