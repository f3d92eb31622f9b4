// Code completion through the real main window: keys typed into the real
// component (Chinese as an input-method commit), the system list, its count,
// its placement, taking a word with Down and Enter, and the names the open
// document defines.
#include "assist/code_completion.h"

#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "common/core/texts.h"
#include "gui_test_support.h"

using namespace testing_support;
using namespace tovaro;
using Sci = QsciScintillaBase;

namespace {

using Items = std::vector<std::string>;

class CodeCompletionTest : public ::testing::Test {
 protected:
  CodeCompletionTest() { EXPECT_TRUE(window.open({folder.write("t.tq", "")}, 3)); }

  QTreeWidget* list() { return window->controls().systemCompletionList; }
  QTreeWidget* userList() { return window->controls().completionList; }
  Items items() {
    Items texts;
    for (int i = 0; i < list()->topLevelItemCount(); ++i)
      texts.push_back(list()->topLevelItem(i)->text(0).toStdString());
    return texts;
  }
  // The items only while the list is shown.
  Items shown() { return list()->isVisible() ? items() : Items{}; }

  // Replaces the document's text (UTF-8) and puts the caret `column` bytes
  // into `line`.
  void setDocument(const std::string& text, sptr line, sptr column = 0) {
    window.editor().send(Sci::SCI_SETTEXT, 0, reinterpret_cast<sptr>(text.c_str()));
    window.editor().gotoPos(lineStart(line) + column);
    window.editor().grabFocus();
  }
  sptr lineStart(sptr line) { return window.editor().positionFromLine(line); }
  void type(const char* ascii) { QTest::keyClicks(window.component(), ascii); }
  void typeChinese(const char* utf8) {
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(utf8));
    QApplication::sendEvent(window.component(), &commit);
  }
  // An input method's composition in progress (pinyin letters or a
  // candidate), and its end without a commit.
  void compose(const char* utf8) {
    QInputMethodEvent preedit(QString::fromUtf8(utf8), {});
    QApplication::sendEvent(window.component(), &preedit);
  }
  void cancelComposition() {
    QInputMethodEvent empty;
    QApplication::sendEvent(window.component(), &empty);
  }
  std::string line(sptr n) {
    std::string text = window.editor().lineText(n);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
};

}  // namespace

TEST_F(CodeCompletionTest, TypedFragmentsListTheirWords) {
  struct Case {
    const char* ascii;
    const char* chinese;
    Items listed;
  };
  const Case cases[] = {
      {"pu", nullptr, {"public"}},
      {"gk", nullptr, {"公开", "公开_类", "公开_静态_无返回值"}},
      {"gongkai", nullptr, {"公开", "公开_类", "公开_静态_无返回值"}},
      {nullptr, "如", {"如果"}},  // a Chinese fragment finds by bytes only
      {"Pub", nullptr, {}},       // case-sensitive
      {"zzq", nullptr, {}},
  };
  for (const Case& c : cases) {
    // Empty lines follow: the fragment still ends at the caret line's end.
    setDocument("主类 甲\r\n\r\n\r\n\r\n结束 主类", 1);
    if (c.ascii)
      type(c.ascii);
    else
      typeChinese(c.chinese);
    EXPECT_EQ(shown(), c.listed) << (c.ascii ? c.ascii : c.chinese);
    EXPECT_FALSE(userList()->isVisible());
  }
}

TEST_F(CodeCompletionTest, CountButtonFollowsTheList) {
  QPushButton* count = window->findChild<QPushButton*>("超级按钮EX5");
  setDocument("\r\n\r\n", 1);
  type("gk");
  EXPECT_TRUE(QTest::qWaitFor([&] { return count->text() == "3"; }, 1000)) << count->text().toStdString();
  type("x");  // gkx matches nothing: the list is emptied and hidden
  EXPECT_TRUE(QTest::qWaitFor([&] { return count->text() == "0"; }, 1000)) << count->text().toStdString();
  EXPECT_FALSE(list()->isVisible());
}

TEST_F(CodeCompletionTest, BlankOrEnterHidesTheListAndBuildsNone) {
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
    setDocument("\r\n\r\n", 1);
    type("pu");
    ASSERT_TRUE(list()->isVisible());
    QTest::keyClick(window.component(), key);
    EXPECT_FALSE(list()->isVisible()) << key;
    EXPECT_EQ(window.editor().currentLine(), key == Qt::Key_Return ? 2 : 1);
  }
}

TEST_F(CodeCompletionTest, DownThenEnterOrSpaceTakesTheWord) {
  struct Case {
    int downs;
    Qt::Key take;
    const char* line;
  };
  const Case cases[] = {{1, Qt::Key_Return, "\t公开"}, {2, Qt::Key_Space, "\t公开_类"}};
  for (const Case& c : cases) {
    setDocument("主类 甲\r\n\t\r\n结束 主类", 1, 1);
    type("gk");
    for (int i = 0; i < c.downs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Focus moved into the list with the first item selected; the list stays.
    EXPECT_EQ(QApplication::focusWidget(), list());
    EXPECT_TRUE(list()->isVisible());
    EXPECT_TRUE(window->completion().listHasFocus());
    QTest::keyClick(list(), c.take);
    EXPECT_EQ(line(1), c.line);
    EXPECT_EQ(window.editor().currentPos(), window.editor().lineEndPosition(1));
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window.component());
    EXPECT_FALSE(window->completion().listHasFocus());
  }
}

TEST_F(CodeCompletionTest, BeforeAPunctuationCharacterTheLastLetterIsDropped) {
  // "(pu|)": the word end takes in ")" and the last two bytes go, so the
  // fragment is "p", as typing p at the end of a line gives.
  setDocument("\r\n\r\n", 1);
  type("p");
  Items byP = shown();
  ASSERT_GT(byP.size(), 5u);
  setDocument("\r\n()\r\n", 1, 1);
  type("pu");
  EXPECT_EQ(shown(), byP);
}

TEST_F(CodeCompletionTest, BackspaceRunsAPassWithoutQuestionMarks) {
  // The caret after "pu", before two "?" and ")": the fragment is all five
  // less two bytes; only without its "?" does it find public.
  setDocument(
      "\r\npux?"
      "?)\r\n",
      1, 3);
  QTest::keyClick(window.component(), Qt::Key_Backspace);
  EXPECT_EQ(line(1),
            "pu?"
            "?)");
  EXPECT_EQ(shown(), Items{"public"});
}

TEST_F(CodeCompletionTest, AnyOtherKeyHidesTheListBeforeItActs) {
  setDocument("\r\n\r\n", 1);
  type("gk");
  ASSERT_TRUE(list()->isVisible());
  QTest::keyClick(window.component(), Qt::Key_Left);
  EXPECT_FALSE(list()->isVisible());
  QTest::keyClick(window.component(), Qt::Key_End);
  type("a");  // gka: nothing
  EXPECT_FALSE(list()->isVisible());
  QTest::keyClick(window.component(), Qt::Key_Backspace);  // gk again
  EXPECT_EQ(shown().size(), 3u);
}

TEST_F(CodeCompletionTest, OnlyCommittedTextOpensOrChangesTheList) {
  QPushButton* count = window->findChild<QPushButton*>("超级按钮EX5");
  setDocument("主类 甲\r\n\r\n结束 主类", 1);
  for (const char* composing : {"z", "zh", "主"}) {
    compose(composing);
    EXPECT_FALSE(list()->isVisible()) << composing;
  }
  EXPECT_EQ(count->text(), "0");
  typeChinese("主");  // the commit replaces the composition
  EXPECT_EQ(line(1), "主");
  EXPECT_EQ(shown(), Items{"主类"});

  // A list of committed text stays as it is while a composition runs, and
  // the keys that reach the editor meanwhile are the input method's.
  setDocument("主类 甲\r\n\r\n结束 主类", 1);
  type("gk");
  ASSERT_EQ(shown().size(), 3u);
  compose("s");
  compose("sh");
  EXPECT_EQ(shown().size(), 3u);
  QTest::keyClick(window.component(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), window.component());
  EXPECT_FALSE(window->completion().listHasFocus());
  EXPECT_TRUE(list()->isVisible());
}

TEST_F(CodeCompletionTest, ACancelledCompositionClosesTheListAndLeavesTheKeysToTheEditor) {
  setDocument("主类 甲\r\n\r\n结束 主类 ", 1);
  type("g");
  ASSERT_TRUE(list()->isVisible());
  compose("k");  // "gk" would list three words; composed, it changes nothing
  cancelComposition();
  EXPECT_FALSE(list()->isVisible());
  EXPECT_EQ(line(1), "g");

  // At the end of the last line: after a cancelled composition, Down and
  // Enter give a line break and nothing else.
  const ScintillaEditor& ed = window.editor();
  ed.gotoPos(ed.length());
  std::string before = ed.text(ed.textLength());
  compose("pu");
  cancelComposition();
  QTest::keyClick(window.component(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), window.component());
  EXPECT_EQ(ed.text(ed.textLength()), before + "\r\n");
}

TEST_F(CodeCompletionTest, ListOpensBelowTheCaretOrAboveItNearTheBottom) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "\r\n";
  setDocument(text, 0);
  const ScintillaEditor& ed = window.editor();
  sptr visibleLines = ed.send(Sci::SCI_LINESONSCREEN);
  ASSERT_GT(visibleLines, 3);
  auto caretTopInWindow = [&] {
    QPoint p(ed.pointXFromPosition(ed.currentPos()), ed.pointYFromPosition(ed.currentPos()));
    return window.component()->viewport()->mapTo(&*window, p).y();
  };
  // Near the top: below the caret line.
  ed.gotoPos(lineStart(1));
  type("pu");
  ASSERT_TRUE(list()->isVisible());
  int lineHeight = ed.textHeight(1);
  EXPECT_EQ(list()->y(), caretTopInWindow() + lineHeight + 5);
  // On the last visible line the list would leave the window: above the line.
  ed.gotoPos(lineStart(visibleLines - 1));
  type("pu");
  ASSERT_TRUE(list()->isVisible());
  EXPECT_EQ(list()->y(), caretTopInWindow() + 5 - list()->height());
  EXPECT_LE(list()->y() + list()->height(), window->height());
}

TEST_F(CodeCompletionTest, OffersTheDocumentsNamesAfterTheDictionary) {
  setDocument(
      "主类 成绩\r\n"
      "\t整数型 学生人数 = 0;\r\n"
      "\t函数 公开_静态_无返回值 计算总分 (文本型[] 数组)\r\n"
      "\t\t\r\n"
      "\t结束 函数\r\n"
      "结束 主类",
      3, 2);
  auto isName = [&](int row) { return list()->topLevelItem(row)->data(0, Qt::UserRole).toBool(); };

  type("xs");  // initials of 学生人数
  EXPECT_EQ(shown(), Items{"学生人数"});
  EXPECT_TRUE(isName(0));

  QTest::keyClick(window.component(), Qt::Key_Backspace);
  QTest::keyClick(window.component(), Qt::Key_Backspace);
  type("ji");  // 继承, 计次循环首 ... from the dictionary, then 计算总分
  Items listed = shown();
  ASSERT_GE(listed.size(), 2u);
  EXPECT_EQ(listed.front(), "继承");
  EXPECT_FALSE(isName(0));
  EXPECT_EQ(listed.back(), "计算总分");
  EXPECT_TRUE(isName(static_cast<int>(listed.size()) - 1));

  QTest::keyClick(window.component(), Qt::Key_Backspace);
  QTest::keyClick(window.component(), Qt::Key_Backspace);
  type("jszf");  // the function by its initials
  EXPECT_EQ(shown(), Items{"计算总分"});

  for (int i = 0; i < 4; ++i) QTest::keyClick(window.component(), Qt::Key_Backspace);
  typeChinese("学");  // a Chinese fragment: by bytes
  EXPECT_EQ(shown(), Items{"学生人数"});

  // Deleting the declaration takes the name out of the list.
  const ScintillaEditor& ed = window.editor();
  ed.setSelection(lineStart(1), lineStart(2));
  ed.replaceSelection("");
  ed.gotoPos(ed.lineEndPosition(2));  // after 学
  QTest::keyClick(window.component(), Qt::Key_Backspace);
  type("xs");
  EXPECT_EQ(shown(), Items{});
}
