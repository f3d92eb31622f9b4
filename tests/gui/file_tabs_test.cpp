// Files in tabs: opening (drops, the open dialog, project folders), one
// document per tab, saving in the file's own encoding, and files that must
// never be written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <csignal>

#include "common/core/texts.h"
#include "gui_test_support.h"
#include "question_answer.h"
#include "shell/toolbar.h"

using namespace testing_support;

namespace {

// Tabs 0 and 1 belong to the window itself, so the first opened file sits at index 2. The second
// argument of window.open() is the tab count to reach: 3 for one file, 4 for two.
class FileTabsTest : public ::testing::Test {
 protected:
  // Items are picked by index. The tests below use 5 for the open dialog, 6 for a project folder
  // and 7 for saving the current tab.
  void clickToolbar(int item) {
    QTest::mouseClick(window->findChild<tovaro::Toolbar*>()->itemButton(item), Qt::LeftButton);
  }
  // Callers read the file right after this returns, so saving has to finish while the key event is
  // handled.
  void pressSave() { QTest::keyClick(window.component(), Qt::Key_S, Qt::ControlModifier); }
  std::vector<QString> titles() {
    std::vector<QString> result;
    for (int i = 2; i < window.strip()->count(); ++i) result.push_back(window.strip()->title(i));
    return result;
  }
  // Drives the next modal file dialog: types `name` and accepts. Check the
  // result's `shown` once the dialog has returned.
  std::shared_ptr<SeenModal> answerNextDialog(const QString& name) {
    // This has to be set up before the click or key that opens the dialog, because that call does
    // not return until the modal dialog has closed.
    return answerNextModal<QFileDialog>([name](QFileDialog* dialog) {
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      edit->setText(name);
      QTest::keyClick(edit, Qt::Key_Return);
    });
  }

  // Members are destroyed in reverse order, so the window goes first, while the folder and the run
  // directory still exist. Keep it declared last.
  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
};

const std::string kGbkHello = "\xD6\xF7\xC0\xE0 \xC4\xE3\xBA\xC3\r\n";  // "主类 你好\r\n"

}  // namespace

TEST_F(FileTabsTest, GbkFileOpensAsUtf8AndSavesItsEditsAsGbk) {
  std::string path = folder.write("hello.tq", kGbkHello);
  ASSERT_TRUE(window.open({path}, 3));
  EXPECT_EQ(window.strip()->currentIndex(), 2);
  EXPECT_EQ(window.strip()->title(2), QStringLiteral("hello.tq"));
  // The header shows the bare file name; the full path is kept beside it in the strip.
  EXPECT_EQ(window.strip()->storedText(2).toStdString(), path);
  EXPECT_EQ(window.text(), "主类 你好\r\n");
  EXPECT_FALSE(window.editor().readOnly());
  EXPECT_EQ(window.tabs().file(2).encoding, tovaro::TextEncoding::Gbk);

  // Type at the end: ASCII by keys, Chinese as an input method commits it.
  window.editor().gotoPos(window.editor().length());
  QTest::keyClicks(window.component(), "x = ");
  // QTest's key functions send single Latin-1 characters, so Chinese text has to arrive as a
  // committed input-method string.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("整数"));
  QApplication::sendEvent(window.component(), &commit);
  // No tab character is typed in this test. Both tabs in the text expected below come from the
  // editor: one in front of the finished "x = 整数" line and one on the new line.
  QTest::keyClick(window.component(), Qt::Key_Return);
  // Enter indents the lines inside 主类.
  EXPECT_EQ(window.text(), "主类 你好\r\n\tx = 整数\r\n\t");

  clickToolbar(7);
  EXPECT_EQ(readBytes(path), tovaro::utf8ToGbk("主类 你好\r\n\tx = 整数\r\n\t"));
  // A save that works prints nothing; the output pane is for refused and failed saves.
  EXPECT_TRUE(window.output().isEmpty());
}

// Opening then saving changes no byte the user did not edit.
TEST_F(FileTabsTest, OpenAndSaveKeepEveryByte) {
  struct Case {
    const char* name;
    std::string bytes;
    tovaro::TextEncoding encoding;
  };
  // Plain ASCII and empty .tq files count as Gbk. The BOM literal is split in two because "c" is a
  // hex digit and would otherwise be read as part of the \xBF escape. The mixed line ends must
  // survive as they are, with no conversion to one style.
  const Case cases[] = {
      {"gbk_crlf.tq", kGbkHello + "\xD5\xFB\xCA\xFD\xD0\xCD a = 1;\r\n", tovaro::TextEncoding::Gbk},
      {"gb18030_only.tq", "\x95\x32\x82\x36 \xA8\xBF\r\n", tovaro::TextEncoding::Gbk},
      {"utf8_lf.java", "class 你好 {\n  // 注释\n}\n", tovaro::TextEncoding::Utf8},
      {"utf8_bom.java",
       "\xEF\xBB\xBF"
       "class A {} // 中\r\n",
       tovaro::TextEncoding::Utf8},
      {"mixed_ends.tq", "a\r\nb\nc\rd\r\n\r\n", tovaro::TextEncoding::Gbk},
      {"no_final_end.tq", "\xC4\xE3", tovaro::TextEncoding::Gbk},
      {"empty.tq", "", tovaro::TextEncoding::Gbk},
  };
  // Counts the tabs open so far. The first file raises it to 3, the total open() waits for, and
  // tabs - 1 = 2 is then that file's index.
  int tabs = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = folder.write(c.name, c.bytes);
    ASSERT_TRUE(window.open({path}, ++tabs));
    EXPECT_EQ(window.tabs().file(tabs - 1).encoding, c.encoding);
    // Saving with no edit made must leave the same bytes, whether or not the file is written
    // again.
    pressSave();
    EXPECT_EQ(readBytes(path), c.bytes);

    // An edit at the start changes exactly that.
    window.editor().gotoPos(0);
    QTest::keyClicks(window.component(), "z");
    pressSave();
    // This holds for the BOM file too: the "z" lands in front of the three BOM bytes, so the BOM
    // is part of the editor's text at position 0 and is not stripped on opening.
    EXPECT_EQ(readBytes(path), "z" + c.bytes);
  }
  EXPECT_TRUE(window.output().isEmpty()) << window.output().toStdString();
}

TEST_F(FileTabsTest, UndecodableFilesOpenReadOnlyAndAreNeverWritten) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  struct ReadOnlyCase {
    const char* name;
    std::string bytes;
    std::string shown;  // what the editor shows
  };
  // The length 5 is needed because a string built from the bare literal would end at the zero
  // byte. The editor shows only the "ab" before it. In the second file 0x81 starts a two-byte GBK
  // character but 0x20 cannot end one, so 0x81 and 0xFF each show as U+FFFD while the space stays.
  const ReadOnlyCase cases[] = {
      {"zero_byte.tq", std::string("ab\0cd", 5), "ab"},
      {"neither.tq", "x\x81\x20\xFF", "x\xEF\xBF\xBD \xEF\xBF\xBD"},
  };
  int tabs = 2;
  for (const ReadOnlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = folder.write(c.name, c.bytes);
    ASSERT_TRUE(window.open({path}, ++tabs));
    EXPECT_EQ(window.text(), c.shown);
    EXPECT_TRUE(window.editor().readOnly());
    EXPECT_TRUE(window.tabs().file(tabs - 1).readOnly);
    EXPECT_TRUE(window.output().contains(QString::fromStdString(path)));
    QTest::keyClicks(window.component(), "typed");
    EXPECT_EQ(window.text(), c.shown);
    pressSave();
    // Writing back what the editor shows would lose "cd" from the first file and put replacement
    // characters into the second.
    EXPECT_EQ(readBytes(path), c.bytes);
  }
  EXPECT_TRUE(window.output().contains(QStringLiteral("未保存"))) << "refused saves are said";
  // Folders and unreadable files: bad_files_test.cpp.
}

TEST_F(FileTabsTest, FailedSaveIsReportedAndLeavesTheOldFileWhole) {
  std::string path = folder.write("big.tq", "old text\r\n");
  ASSERT_TRUE(window.open({path}, 3));
  // Typing replaces the selection that opening leaves, from position 1 to the end, so the text
  // becomes "o" and 200 times "y": 201 bytes, well over the limit of 100 set below.
  QTest::keyClicks(window.component(), std::string(200, 'y').c_str());

  // Files may not grow past 100 bytes: the write of the new text fails.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process. With the signal ignored, the write that crosses the limit
  // returns an error instead, which the save can report.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 100;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // The limit holds for the whole process, so it surrounds just this save and is lifted before any
  // check runs.
  pressSave();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);

  // Writing straight into the file would have left it cut short, with new text in place of the
  // old.
  EXPECT_EQ(readBytes(path), "old text\r\n");
  EXPECT_TRUE(window.output().contains(QStringLiteral("保存失败"))) << window.output().toStdString();
  // Counts the folder's entries; the one allowed is big.tq itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";

  // A missing folder fails the same way.
  fs::rename(folder.path(), folder.path() + ".moved");
  // The first failure leaves the edits unsaved, so this save tries again, now with a path whose
  // folder is gone.
  pressSave();
  fs::rename(folder.path() + ".moved", folder.path());
  // The output keeps the first message, so two failed saves give a count of 2.
  EXPECT_EQ(window.output().count(QStringLiteral("保存失败")), 2);
}

TEST_F(FileTabsTest, EachTabKeepsItsOwnDocument) {
  ASSERT_TRUE(window.open({folder.write("a.tq", "alpha"), folder.write("b.tq", "beta")}, 4));
  EXPECT_NE(window.tabs().document(2), window.tabs().document(3));
  EXPECT_NE(window.tabs().document(1), window.tabs().document(2));

  // Edits stay with their tab when the user switches by clicking the headers.
  QTest::keyClicks(window.component(), "B");  // replaces the selection from 1 to the end
  // Real clicks on the headers take the user's path through the tab bar instead of calling
  // selectTab().
  QTabBar* bar = window.strip()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
  EXPECT_EQ(window.strip()->currentIndex(), 2);
  EXPECT_EQ(window.text(), "alpha");
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(3).center());
  // "beta" with everything after its first letter replaced by "B".
  EXPECT_EQ(window.text(), "bB");
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
  EXPECT_EQ(window.strip()->title(1), QStringLiteral("更新告示"));
  EXPECT_TRUE(window.editor().readOnly());
}

TEST_F(FileTabsTest, DroppedFilesOpenOnceEachInDropOrder) {
  std::string b = folder.write("b.tq", "b");
  std::string a = folder.write("a.java", "a");
  std::string text = folder.write("notes.txt", "n");
  std::string c = folder.write("c.tq", "c");
  auto drop = [&](QWidget* target, const std::vector<std::string>& paths) {
    // The events do not take ownership of the data, so the lambda deletes it once both are
    // handled. The tabs appear later, which means the drop handler must take the paths out before
    // it returns.
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    mime->setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    delete mime;
  };
  // Four files are dropped and notes.txt is left out, so 2 + 3 = 5 tabs. The order b, a, c differs
  // from the alphabetical one and shows that nothing is sorted.
  drop(&*window, {b, text, a, c});
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.strip()->count() == 5; }, 2000));
  window.settle();
  EXPECT_EQ(titles(), (std::vector<QString>{"b.tq", "a.java", "c.tq"}));

  // Dropping the same file again, here onto the editor, adds no tab and
  // does not even change the current tab.
  window.tabs().selectTab(2);
  drop(window.component()->viewport(), {a});
  // The tab count should not change here, so there is no condition to wait for.
  window.settle();
  EXPECT_EQ(window.strip()->count(), 5);
  EXPECT_EQ(window.strip()->currentIndex(), 2);
}

TEST_F(FileTabsTest, ProjectFolderOpensSubfoldersFirstAndOnlySourceNames) {
  folder.write("proj/a.tq", "a");
  folder.write("proj/b.java", "b");
  folder.write("proj/s/c.tq", "c");
  // A name counts even if .tq is not at its end and is in capitals, so this file opens while
  // readme.txt does not.
  folder.write("proj/notes.TQ.txt", "n");
  folder.write("proj/readme.txt", "r");
  folder.write("proj/x.tq.java", "x");  // requested twice, opened once
  folder.write("proj/.hidden/d.tq", "d");

  auto seen = answerNextDialog(QString::fromStdString(folder.file("proj")));
  clickToolbar(6);
  EXPECT_TRUE(seen->shown && !seen->leftOpen);
  // Two fixed tabs and five files: readme.txt and the file in the hidden folder are left out.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.strip()->count() == 7; }, 2000));
  window.settle();
  EXPECT_EQ(titles(), (std::vector<QString>{"c.tq", "a.tq", "b.java", "notes.TQ.txt", "x.tq.java"}));
  EXPECT_EQ(window.strip()->currentIndex(), window.strip()->count() - 1);
  EXPECT_EQ(window->opener().pendingPath(), folder.file("proj/x.tq.java")) << "the path opened last";
}

TEST_F(FileTabsTest, OpenDialogOpensTheChosenFilesAndNewNames) {
  std::string a = folder.write("a.tq", "a");
  std::string b = folder.write("b.java", "b");
  // Qt's file dialog reads several quoted names separated by spaces as a selection of several
  // files.
  auto seen = answerNextDialog(QStringLiteral("\"a.tq\" \"b.java\""));
  // The typed names are relative, so the dialog has to start in the test's folder.
  window->opener().setPendingPath(folder.path() + "/");
  clickToolbar(5);
  EXPECT_TRUE(seen->shown && !seen->leftOpen);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.strip()->count() == 4; }, 2000));
  EXPECT_EQ(titles(), (std::vector<QString>{"a.tq", "b.java"}));

  // A name that does not exist yet opens an empty tab; saving creates it.
  std::string fresh = folder.file("new.tq");
  // An absolute path this time, so the folder the dialog starts in does not matter.
  seen = answerNextDialog(QString::fromStdString(fresh));
  QTest::keyClick(window.component(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(seen->shown && !seen->leftOpen);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.strip()->count() == 5; }, 2000));
  EXPECT_EQ(window.text(), "");
  EXPECT_FALSE(fs::exists(fresh));
  QTest::keyClicks(window.component(), "abc");
  pressSave();
  EXPECT_EQ(readBytes(fresh), "abc");
}

TEST_F(FileTabsTest, SaveAllWritesEveryTabAndLeavesTheLastCurrent) {
  std::vector<std::string> paths;
  for (const char* name : {"1.tq", "2.tq", "3.tq", "4.tq"}) paths.push_back(folder.write(name, "old"));
  ASSERT_TRUE(window.open(paths, 6));
  for (int tab = 2; tab <= 5; ++tab) {
    window.tabs().selectTab(tab);
    // The digit replaces the selection from position 1 to the end, so "old" in tab 2 becomes "o2".
    QTest::keyClicks(window.component(), QString::number(tab).toLatin1().constData());
  }
  // Starting from a tab in the middle makes the final index 5 a result of saving all, not of the
  // loop above.
  window.tabs().selectTab(3);
  QTest::keyClick(window.component(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  for (int tab = 2; tab <= 5; ++tab)
    EXPECT_EQ(readBytes(paths[static_cast<size_t>(tab - 2)]), "o" + std::to_string(tab));
  EXPECT_EQ(window.strip()->currentIndex(), 5);
  EXPECT_TRUE(window.output().isEmpty()) << "the notice tab is skipped quietly";
}

TEST_F(FileTabsTest, TheNoticeTabIsNeverSaved) {
  std::string before = window.text();
  clickToolbar(7);
  pressSave();
  EXPECT_EQ(window.text(), before);
  // Unlike a read-only file, whose refused save is reported, this tab ignores both ways of saving
  // without a word.
  EXPECT_TRUE(window.output().isEmpty());
  EXPECT_EQ(window.tabs().path(1), "");
}
