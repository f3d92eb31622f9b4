// The unsaved-change marker over the real main window: the caption of 类名
// follows the current tab's title, red with "*" while the editor's text
// differs from the file on disk, for GBK and UTF-8 files, for edits, undo,
// saves and changes made by other programs.
#include "project/change_marker.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "common/core/texts.h"
#include "gui_test_support.h"
#include "support/qstring_print.h"

using namespace testing_support;
using tovaro::ChangeMarker;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const std::string kGbkHello = "\xD6\xF7\xC0\xE0 \xC4\xE3\xBA\xC3\r\n";  // "主类 你好\r\n" in GBK

class ChangeMarkerTest : public ::testing::Test {
 protected:
  ChangeMarkerTest() : marker(window.tabs(), button(), &timer) {}

  QPushButton* button() { return window->controls().fileNameButton; }
  QString caption() { return button()->text(); }
  QColor colour() { return button()->palette().color(QPalette::ButtonText); }
  // Waits for the timer's next tick; the marker, connected first, has
  // refreshed the caption by then.
  bool waitForTick() {
    QSignalSpy ticked(&timer, &QTimer::timeout);
    return ticked.wait(5000);
  }
  void tick() { marker.refreshUnsavedMarker(); }
  void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.component(), key, modifiers);
  }
  // The answer without any caching: the whole text in the tab's encoding
  // against the file's bytes up to the first zero byte.
  bool differsFromDiskNow() {
    int tab = window.tabs().currentTab();
    std::string file = tovaro::readFileBytes(window.tabs().path(tab)).value_or("");
    file = file.substr(0, file.find('\0'));
    auto text = tovaro::encodeSourceText(window.tabs().currentText(), window.tabs().file(tab).encoding);
    return text.value_or("") != file;
  }

  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
  QTimer timer;
  ChangeMarker marker;
};

}  // namespace

TEST_F(ChangeMarkerTest, EditTurnsTheTitleRedWithStarAndUndoTurnsItBack) {
  ASSERT_TRUE(window.open({folder.write("hello.tq", kGbkHello)}, 3));
  ASSERT_TRUE(waitForTick());
  EXPECT_EQ(caption(), QStringLiteral("hello.tq"));
  EXPECT_EQ(colour(), kBlack);

  window.editor().gotoPos(window.editor().length());
  type(Qt::Key_X);
  ASSERT_TRUE(waitForTick());
  EXPECT_EQ(caption(), QStringLiteral("hello.tq*"));
  EXPECT_EQ(colour(), kRed);

  type(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(window.text(), "主类 你好\r\n");
  ASSERT_TRUE(waitForTick());
  EXPECT_EQ(caption(), QStringLiteral("hello.tq"));
  EXPECT_EQ(colour(), kBlack);

  // Typed again and saved: the file holds the text, so the title is black.
  type(Qt::Key_Y);
  type(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(readBytes(folder.file("hello.tq")), kGbkHello + "y");
  ASSERT_TRUE(waitForTick());
  EXPECT_EQ(caption(), QStringLiteral("hello.tq"));
  EXPECT_EQ(colour(), kBlack);
}

TEST_F(ChangeMarkerTest, NoticeTabShowsTheProductAndKeepsTheColour) {
  ASSERT_TRUE(window.open({folder.write("a.tq", "a")}, 3));
  type(Qt::Key_X);
  tick();
  ASSERT_EQ(colour(), kRed);

  window.tabs().selectTab(1);
  tick();
  EXPECT_EQ(caption(), QStringLiteral("TovaroV1.1.2"));
  EXPECT_EQ(colour(), kRed);

  window.tabs().selectTab(2);
  tick();
  EXPECT_EQ(caption(), QStringLiteral("a.tq*"));
}

// Files open unchanged in either encoding: no false "*".
TEST_F(ChangeMarkerTest, FreshlyOpenedFilesAreUnchangedInTheirOwnEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"gbk.tq", kGbkHello + "\xD5\xFB\xCA\xFD\xD0\xCD a = 1;\r\n"},
      {"gb18030.tq", "\x95\x32\x82\x36 \xA8\xBF\r\n"},
      {"utf8.java", "class 你好 {\n  // 注释\n}\n"},
      {"utf8_bom.java",
       "\xEF\xBB\xBF"
       "class A {} // 中\r\n"},
      {"ascii_no_end.tq", "x"},
      {"empty.tq", ""},
      {"zero_byte.tq", std::string("ab\0cd", 5)},  // compared up to the zero byte
  };
  int tabs = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(window.open({folder.write(c.name, c.bytes)}, ++tabs));
    tick();
    EXPECT_EQ(caption(), QString::fromUtf8(c.name));
    EXPECT_EQ(colour(), kBlack);
  }
  // Back to the UTF-8 file: one Chinese character more makes it differ.
  window.tabs().selectTab(4);
  window.editor().gotoPos(0);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("中"));
  QApplication::sendEvent(window.component(), &commit);
  tick();
  EXPECT_EQ(caption(), QStringLiteral("utf8.java*"));
}

TEST_F(ChangeMarkerTest, ChangesMadeByOtherProgramsShowWithinATick) {
  std::string path = folder.write("other.tq", "abc\r\n");
  ASSERT_TRUE(window.open({path}, 3));
  tick();
  ASSERT_EQ(caption(), QStringLiteral("other.tq"));

  // Same size, written right after the tick read the file: the file's times
  // may not have moved.
  folder.write("other.tq", "abd\r\n");
  tick();
  EXPECT_EQ(caption(), QStringLiteral("other.tq*"));
  EXPECT_EQ(colour(), kRed);

  // Replaced by a new file with the editor's text again.
  folder.write("other.tq.new", "abc\r\n");
  std::rename((path + ".new").c_str(), path.c_str());
  ASSERT_TRUE(waitForTick());
  EXPECT_EQ(caption(), QStringLiteral("other.tq"));
  EXPECT_EQ(colour(), kBlack);

  // A vanished file counts as empty.
  std::remove(path.c_str());
  ASSERT_TRUE(waitForTick());
  EXPECT_EQ(caption(), QStringLiteral("other.tq*"));
  window.editor().send(QsciScintillaBase::SCI_CLEARALL);
  ASSERT_TRUE(waitForTick());
  EXPECT_EQ(caption(), QStringLiteral("other.tq"));
}

// Whatever happens between ticks, the caption says what a full comparison
// of text and file says at that tick.
TEST_F(ChangeMarkerTest, EveryTickAgreesWithAFullComparison) {
  std::string a = folder.write("a.tq", kGbkHello);
  std::string b = folder.write("b.java", "class 乙 {}\n");
  ASSERT_TRUE(window.open({a, b}, 4));
  auto typeAt = [this](tovaro::sptr position, const char* text) {
    window.editor().gotoPos(position);
    QTest::keyClicks(window.component(), text);
  };
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"nothing", [] {}},
      {"type in b", [&] { typeAt(0, "q"); }},
      {"switch to a", [&] { window.tabs().selectTab(2); }},
      {"a rewritten on disk to b's text", [&] { folder.write("a.tq", "class 乙 {}\n"); }},
      {"a written back", [&] { folder.write("a.tq", kGbkHello); }},
      {"type in a", [&] { typeAt(0, "z"); }},
      {"delete it again",
       [&] {
         window.editor().gotoPos(0);
         type(Qt::Key_Delete);
       }},
      {"undo", [&] { type(Qt::Key_Z, Qt::ControlModifier); }},
      {"redo", [&] { type(Qt::Key_Y, Qt::ControlModifier); }},
      {"switch to b", [&] { window.tabs().selectTab(3); }},
      {"b saved", [&] { type(Qt::Key_S, Qt::ControlModifier); }},
      {"styling only",
       [&] {
         window.editor().startStyling(0, 0x1f);
         window.editor().setStyling(5, 3);
       }},
      {"b emptied on disk", [&] { folder.write("b.java", ""); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    tick();
    bool differs = differsFromDiskNow();
    QString title = window.tabs().title(window.tabs().currentTab());
    EXPECT_EQ(caption(), differs ? title + "*" : title);
    EXPECT_EQ(marker.currentTabModified(), differs);
    EXPECT_EQ(colour(), differs ? kRed : kBlack);
  }
}

// The tick runs only while the answer can change: it rests once the file's
// times have settled, and an edit or another program's write wakes it.
TEST_F(ChangeMarkerTest, TheTickRestsWhileNothingChangesAndWakesOnChanges) {
  std::string path = folder.write("rest.tq", "abc\r\n");
  ASSERT_TRUE(window.open({path}, 3));
  QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 10000);
  EXPECT_EQ(caption(), QStringLiteral("rest.tq"));

  window.editor().gotoPos(0);
  type(Qt::Key_X);
  EXPECT_TRUE(timer.isActive());
  QTRY_COMPARE_WITH_TIMEOUT(caption(), QStringLiteral("rest.tq*"), 5000);
  QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 10000);

  // Another program writes the editor's text into the file.
  folder.write("rest.tq", "xabc\r\n");
  QTRY_COMPARE_WITH_TIMEOUT(caption(), QStringLiteral("rest.tq"), 5000);
  EXPECT_EQ(colour(), kBlack);
}
