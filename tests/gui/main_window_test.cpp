// The main window after start-up, its toolbar dispatch, window buttons and
// keyboard shortcuts, driven through the real widgets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <algorithm>

#include "common/core/texts.h"
#include "common/window_frame.h"
#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "project/navigator_bar.h"
#include "question_answer.h"
#include "shell/core/notice_text.h"
#include "shell/qt_translations.h"
#include "shell/toolbar.h"

using namespace testing_support;
using tovaro::MainWindow;

namespace {

// Fixture that holds no window of its own: a test body builds its Window itself, so it can first
// prepare files, environment variables or another run directory that the window reads while
// starting.
class MainWindowTest : public ::testing::Test {
 protected:
  // Runs before the test body and so before a Window exists; a test that needs another folder
  // calls setRunDirectory afterwards, which then takes the place of this one.
  void SetUp() override { useBuildRunDirectory(); }
};

// Finds a control at any depth below the window by its object name and gives nullptr when there is
// none, so callers that dereference the result rely on the name being right. Timers are not
// widgets and have to be looked up with findChild directly.
QWidget* child(MainWindow& window, const char* name) {
  return window.findChild<QWidget*>(QString::fromUtf8(name));
}

}  // namespace

TEST_F(MainWindowTest, StartsWithTheReadOnlyNoticeTabSelected) {
  Window window;
  EXPECT_EQ(window->windowTitle(), QStringLiteral("V1.1.2Tovaro"));
  EXPECT_EQ(window->size(), QSize(1218, 700));

  tovaro::TabStrip* strip = window.strip();
  ASSERT_EQ(strip->count(), 2);
  EXPECT_FALSE(strip->isSelectable(0)) << "tab 0 is hidden and disabled";
  EXPECT_EQ(strip->currentIndex(), 1);
  EXPECT_EQ(strip->title(1), QStringLiteral("更新告示"));
  EXPECT_EQ(strip->storedText(1), QString());

  std::string notice = window.text();
  EXPECT_EQ(notice, tovaro::noticeText());
  // Line breaks separate the lines, so 32 of them make 33 lines and the text must not end in a
  // break.
  EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 32) << "33 lines";
  // rfind with position 0 tries only the very start, which makes this a "starts with" check.
  EXPECT_EQ(notice.rfind("Tovaro中文编程 精简版 v1.1.2\r\n\r\n@ 注意事项\r\n", 0), 0u);
  EXPECT_TRUE(window.editor().readOnly());
  tovaro::sptr start = 0, end = 0;
  window.editor().getSelection(start, end);
  // The selection begins behind the first byte, at 1 and not at 0, and reaches to the end of the
  // text. ArrowItemsGoToTheFirstAndLastFileTab expects the same after a tab switch.
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, window.editor().length());
  EXPECT_TRUE(window.component()->hasFocus());

  // Typing into the notice changes nothing.
  QTest::keyClicks(window.component(), "abc");
  EXPECT_EQ(window.text(), tovaro::noticeText());
  EXPECT_TRUE(window.output().isEmpty());
}

// fcitx named in the environment but no fcitx module among Qt's input
// contexts: the output pane says at start-up which package to install.
TEST_F(MainWindowTest, StartUpNamesTheFcitxPackageWhenQtCannotLoadFcitx) {
  // Library paths and environment belong to the whole process and outlive this test, so the old
  // values are kept for putting back at the end.
  const QStringList libraryPaths = QCoreApplication::libraryPaths();
  const char* oldModule = std::getenv("QT_IM_MODULE");
  // The value is copied because the pointer from getenv may no longer be valid once the
  // environment changes; after that oldModule only tells whether the variable was set.
  std::string savedModule = oldModule ? oldModule : "";
  ::unsetenv("QT_IM_MODULE");
  ::setenv("XMODIFIERS", "@im=fcitx", 1);
  TempFolder plugins;
  // With the empty temporary folder as the sole library path, an fcitx module installed on the
  // machine cannot influence the result.
  QCoreApplication::setLibraryPaths({QString::fromStdString(plugins.path())});
  // The order matters: the module file stays in the folder once written, so the round without it
  // has to come first. The message belongs to start-up, hence a new Window per round.
  for (bool moduleThere : {false, true}) {
    // An empty file is enough here: the message has to disappear because a module of this name is
    // present, not because it could be loaded.
    if (moduleThere) plugins.write("platforminputcontexts/libfcitx5platforminputcontextplugin.so", "");
    Window window;
    // Compares two truth values: the package name must appear in the first round (true == !false)
    // and be absent in the second (false == !true).
    EXPECT_EQ(window.output().contains(QStringLiteral("fcitx5-frontend-qt6")), !moduleThere)
        << window.output().toStdString();
  }
  QCoreApplication::setLibraryPaths(libraryPaths);
  ::unsetenv("XMODIFIERS");
  if (oldModule) ::setenv("QT_IM_MODULE", savedModule.c_str(), 1);
}

TEST_F(MainWindowTest, ControlsCarryTheirNamesAndCaptions) {
  Window window;
  struct Named {
    const char* name;
    QString caption;
  };
  const Named buttons[] = {
      {"超级按钮EX1", QStringLiteral("本地 Windows 调试器")},
      {"超级按钮EX3", "0"},
      {"超级按钮EX4", "0"},
      {"超级按钮EX5", "0"},
      {"类名", QStringLiteral("TovaroV1.1.2")},
  };
  for (const Named& b : buttons) {
    auto* button = window->findChild<QPushButton*>(QString::fromUtf8(b.name));
    // Stops the test on a missing button, since the next line dereferences it.
    ASSERT_NE(button, nullptr) << b.name;
    EXPECT_EQ(button->text(), b.caption) << b.name;
  }
  EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("超级按钮EX1"))->icon().isNull());
  for (const char* name : {"工具条EX1", "ControlButtonContainer", "small", "big", "close", "图片框EX1",
                           "高级选择夹1", "标签1", "编辑框EX1", "分隔条1", "智能提示", "智能提示_系统"})
    EXPECT_NE(child(*window, name), nullptr) << name;
  EXPECT_NE(window->findChild<QTimer*>(QStringLiteral("微调")), nullptr);
  EXPECT_NE(window->findChild<QTimer*>(QStringLiteral("未保存标识")), nullptr);

  // The toolbar: twelve items, 25 pixels each, separators 1 pixel.
  auto* toolbar = window->findChild<tovaro::Toolbar*>();
  // Item numbers start at 1, and separators take up numbers too; for those itemButton gives
  // nullptr, so they are sorted out before a button is used.
  for (int item = 1; item <= 12; ++item) {
    QToolButton* button = toolbar->itemButton(item);
    if (tovaro::Toolbar::isSeparator(item)) {
      EXPECT_EQ(button, nullptr) << item;
      continue;
    }
    ASSERT_NE(button, nullptr) << item;
    EXPECT_EQ(button->width(), 25);
    // Both sides are truth values: item 10 must have no icon and the other buttons must have one.
    EXPECT_EQ(button->icon().isNull(), item == 10) << item;
  }
}

TEST_F(MainWindowTest, LayoutPlacesThePanesForTheDesignSize) {
  Window window;
  // The layout may be applied only once events are processed, so the first check waits up to two
  // seconds. The checks after it need no wait of their own, because they read the result of the
  // same layout.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return child(*window, "高级选择夹1")->geometry() == QRect(1, 55, 901, 630); }, 2000));
  EXPECT_EQ(child(*window, "高级选择夹1")->geometry(), QRect(1, 55, 901, 630));
  // The size 900 by 572 comes back below as the editor's size; the editor's position there is 0, 0
  // because geometry counts from the parent widget.
  EXPECT_EQ(child(*window, "标签1")->geometry(), QRect(1, 112, 900, 572));
  EXPECT_EQ(child(*window, "分隔条1")->x(), 905);
  EXPECT_EQ(child(*window, "编辑框EX1")->geometry(), QRect(917, 87, 302, 615));
  EXPECT_EQ(child(*window, "类名")->x(), 968);
  EXPECT_EQ(child(*window, "ControlButtonContainer")->x(), 1133);
  // The editor fills its host.
  EXPECT_EQ(window.component()->geometry(), QRect(0, 0, 900, 572));

  // A narrow window hides the tab headers; widening shows them again.
  window->resize(600, 500);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.strip()->headersVisible(); }, 2000));
  window->resize(1218, 700);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.strip()->headersVisible(); }, 2000));
}

TEST_F(MainWindowTest, ToolbarItemsWithoutAnActionDoNothing) {
  TempFolder folder;
  Window window;
  // Two tabs exist from the start, so one opened file makes three. With a file open, an item that
  // wrongly switched tabs or changed text would show in the snapshot.
  ASSERT_TRUE(window.open({folder.write("a.tq", "x")}, 3));
  // Gathers what a command could visibly change into one comparable value. The active modal widget
  // is part of it, so a dialog left open counts as a change too.
  auto snapshot = [&] {
    return std::make_tuple(window.strip()->count(), window.strip()->currentIndex(), window.text(),
                           window.output(), window->geometry(), QApplication::activeModalWidget());
  };
  auto before = snapshot();
  // Calling the handler directly also allows numbers that have no button: 0, 13 and -1 lie outside
  // the toolbar's 1 to 12 and must be ignored without a crash.
  for (int item : {0, 3, 9, 10, 12, 13, -1}) {
    window->onToolbarItemClicked(item);
    window.settle();
    EXPECT_EQ(snapshot(), before) << "item " << item;
  }
  // Item 10 is a real button; clicking it is as quiet.
  QTest::mouseClick(window->findChild<tovaro::Toolbar*>()->itemButton(10), Qt::LeftButton);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(MainWindowTest, ArrowItemsGoToTheFirstAndLastFileTab) {
  TempFolder folder;
  Window window;
  auto* toolbar = window->findChild<tovaro::Toolbar*>();

  // Without files, item 1 finds no tab 2 and nothing changes.
  QTest::mouseClick(toolbar->itemButton(1), Qt::LeftButton);
  EXPECT_EQ(window.strip()->currentIndex(), 1);

  // The two tabs from the start plus three files make five, so the files occupy tabs 2 to 4: item
  // 1 has to lead to 2 and item 2 to 4.
  ASSERT_TRUE(window.open(
      {folder.write("a.tq", "first"), folder.write("b.tq", "second"), folder.write("c.tq", "third")}, 5));
  QTest::mouseClick(toolbar->itemButton(1), Qt::LeftButton);
  EXPECT_EQ(window.strip()->currentIndex(), 2);
  EXPECT_EQ(window.text(), "first");
  QTest::mouseClick(toolbar->itemButton(2), Qt::LeftButton);
  EXPECT_EQ(window.strip()->currentIndex(), 4);
  EXPECT_EQ(window.text(), "third");
  tovaro::sptr start = 0, end = 0;
  window.editor().getSelection(start, end);
  EXPECT_EQ(start, 1);
  // "third" has five bytes, so the range 1 to 5 covers "hird" and leaves out the first letter.
  EXPECT_EQ(end, 5);
}

TEST_F(MainWindowTest, NewProjectItemOpensTheCreatedSourceFile) {
  TempFolder folder;
  Window window;
  QString dialogName;
  // The answer has to be arranged before the click that opens the dialog: a modal dialog keeps
  // control until it closes, so code after the click would come too late to fill it in.
  auto seen = answerNextModal<QWidget>([&](QWidget* dialog) {
    // The name is copied out while the dialog exists; the check on it runs after the dialog has
    // closed.
    dialogName = dialog->objectName();
    auto field = [&](const char* name) { return dialog->findChild<QLineEdit*>(QString::fromUtf8(name)); };
    field("编辑框_项目名")->setText(QStringLiteral("demo"));
    field("编辑框_包名")->setText(QStringLiteral("pkg"));
    field("编辑框_类名")->setText(QStringLiteral("Hello"));
    field("编辑框_路径")->setText(QString::fromStdString(folder.path()));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("title5")), Qt::LeftButton);
  });
  QTest::mouseClick(window->findChild<tovaro::Toolbar*>()->itemButton(4), Qt::LeftButton);
  // An assertion and not an expectation, because without a created project there is no third tab
  // to read below.
  ASSERT_TRUE(seen->shown && !seen->leftOpen) << "the new-project window did not open and create";
  EXPECT_EQ(dialogName, QStringLiteral("NewProjectWindow"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.strip()->count() == 3; }, 2000));
  std::string path = window.tabs().path(2);
  // The chosen folder must be the start of the new path, which shows that the project did not land
  // in the run directory.
  EXPECT_EQ(path.rfind(folder.path(), 0), 0u) << path;
  // The source file is stored in GBK while the editor holds UTF-8, so the bytes on disk are
  // converted before they are compared.
  EXPECT_EQ(window.text(), tovaro::gbkToUtf8(readBytes(path)));
}

TEST_F(MainWindowTest, BigMaximisesToTheWorkAreaAndRestoresCentred) {
  Window window;
  QWidget* big = child(*window, "big");
  QRect work = window->screen()->availableGeometry();

  QTest::mouseClick(big, Qt::LeftButton);
  EXPECT_EQ(window->geometry(), work);
  EXPECT_TRUE(window->frame().isMaximised());

  QTest::mouseClick(big, Qt::LeftButton);
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(window->size(), QSize(1218, 700));
  // Restoring centres the design size on the whole primary screen, not on the work area and not at
  // the former place. On a 1920 by 1080 screen this gives (1920 - 1218) / 2 = 351 and (1080 - 700)
  // / 2 = 190.
  EXPECT_EQ(window->pos(), QPoint((screen.width() - 1218) / 2, (screen.height() - 700) / 2));

  // A double click on the window's title area does the same as big.
  QTest::mouseDClick(&*window, Qt::LeftButton, Qt::NoModifier, QPoint(600, 20));
  EXPECT_EQ(window->geometry(), work);
  QTest::mouseDClick(&*window, Qt::LeftButton, Qt::NoModifier, QPoint(600, 20));
  EXPECT_EQ(window->size(), QSize(1218, 700));
}

TEST_F(MainWindowTest, TitleAreaDragsTheWindowAndSmallMinimises) {
  Window window;
  QPoint start = window->pos();
  QTest::mousePress(&*window, Qt::LeftButton, Qt::NoModifier, QPoint(600, 20));
  QTest::mouseMove(&*window, QPoint(640, 50));
  QTest::mouseRelease(&*window, Qt::LeftButton, Qt::NoModifier, QPoint(640, 50));
  // From 600, 20 to 640, 50 is 40 to the right and 30 down, and the window must follow by just
  // that amount; the release must add nothing.
  EXPECT_EQ(window->pos(), start + QPoint(40, 30));

  // The right edge resizes; the middle of the window does neither.
  QTest::mousePress(&*window, Qt::LeftButton, Qt::NoModifier, QPoint(1216, 300));
  QTest::mouseMove(&*window, QPoint(1266, 300));
  QTest::mouseRelease(&*window, Qt::LeftButton, Qt::NoModifier, QPoint(1266, 300));
  EXPECT_EQ(window->size(), QSize(1268, 700));
  QRect before = window->geometry();
  // Ten pixels above the bottom edge is already too far inside to resize, and too low to drag the
  // window.
  QTest::mousePress(&*window, Qt::LeftButton, Qt::NoModifier, QPoint(600, 690));
  QTest::mouseMove(&*window, QPoint(650, 650));
  QTest::mouseRelease(&*window, Qt::LeftButton, Qt::NoModifier, QPoint(650, 650));
  EXPECT_EQ(window->geometry(), before);

  // Minimising comes last, as the steps before it need the window at its normal size.
  QTest::mouseClick(child(*window, "small"), Qt::LeftButton);
  EXPECT_TRUE(window->isMinimized());
}

TEST_F(MainWindowTest, CloseEndsTheWindow) {
  Window window;
  QTest::mouseClick(child(*window, "close"), Qt::LeftButton);
  // The window is asked after it was closed, so the button may hide it but must not delete it.
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ColourItemShowsTheRawFileAndSavesItForTheNextStart) {
  TempFolder folder;
  // The escaped bytes are the key in GBK, written out because this source file is UTF-8. The lines
  // end in CRLF so that the comparison after saving also covers the line ends.
  const std::string original = "[ColorBox]\r\n\xB9\xD8\xBC\xFC\xD7\xD6=0,0,255\r\n";  // 关键字=0,0,255
  folder.write("Color.cr", original);
  // Replaces the run directory from SetUp and has to come before the Window, which takes its
  // colours from Color.cr when it starts.
  tovaro::setRunDirectory(folder.path());
  Window window;
  long keywordColour = window.component()->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, 27);
  // The file gives red, green, blue, while Scintilla keeps colours as 0xBBGGRR: 0,0,255 is blue
  // and therefore reads 0xFF0000.
  EXPECT_EQ(keywordColour, 0xFF0000);

  QString shown;
  QSize size;
  bool openAfterSaving = false;
  auto seen = answerNextModal<QWidget>([&](QWidget* dialog) {
    size = dialog->size();
    auto* edit = dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_包名"));
    shown = edit->toPlainText();
    // Without this the note would be typed wherever the cursor stands, and the saved file would
    // not be the original plus the note.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "; note");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("title5")), Qt::LeftButton);
    // Visibility is read between the two clicks, because the second one closes the window and the
    // answer would be lost.
    openAfterSaving = dialog->isVisible();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
  });
  QTest::mouseClick(window->findChild<tovaro::Toolbar*>()->itemButton(11), Qt::LeftButton);
  ASSERT_TRUE(seen->shown) << "the colour editor did not open";
  EXPECT_FALSE(seen->leftOpen) << "its close button did not close it";
  EXPECT_EQ(size, QSize(746, 516));
  EXPECT_TRUE(openAfterSaving) << "the window stays open after saving";

  // The text box works with plain LF and Unicode, so the CRLF and the GBK bytes of the file do not
  // show here.
  EXPECT_EQ(shown, QStringLiteral("[ColorBox]\n关键字=0,0,255\n"));
  // Saving has to turn the text back into GBK with CRLF: the old bytes come out unchanged,
  // followed by the note and no added line end.
  EXPECT_EQ(readBytes(folder.file("Color.cr")), original + "; note");
  // The running editor keeps its colours.
  EXPECT_EQ(window.component()->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, 27), keywordColour);
}

// Every toolbar item with a command and every control of the title area says
// in Chinese what it does; the number boxes say what they count.
TEST_F(MainWindowTest, ToolbarItemsAndControlsHaveChineseTooltips) {
  Window window;
  // True once a single character lies in the block of CJK ideographs. A tooltip of only a shortcut
  // such as "Ctrl+S", or with only Chinese punctuation, does not pass.
  auto chinese = [](const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
  };
  auto* toolbar = window->findChild<tovaro::Toolbar*>();
  auto* navigator = window->findChild<tovaro::NavigatorBar*>();
  ASSERT_NE(navigator, nullptr);
  for (int item = 1; item <= tovaro::Toolbar::kItemCount; ++item) {
    if (tovaro::Toolbar::isSeparator(item)) continue;
    EXPECT_TRUE(chinese(toolbar->itemButton(item)->toolTip())) << item;
  }
  struct Tip {
    QWidget* control;
    const char* says;  // part of its tooltip
  };
  const Tip tips[] = {
      {toolbar->itemButton(tovaro::Toolbar::kSave), "Ctrl+S"},
      {toolbar->itemButton(tovaro::Toolbar::kSaveAll), "Ctrl+Shift+S"},
      {toolbar->itemButton(tovaro::Toolbar::kOpenSource), "Ctrl+O"},
      {child(*window, "超级按钮EX1"), "F5"},
      {child(*window, "超级按钮EX4"), "错误数"},
      {child(*window, "超级按钮EX5"), "候选项数"},
      {child(*window, "超级按钮EX3"), "暂不计数"},
      {child(*window, "类名"), "未保存"},
      {child(*window, "close"), "关闭"},
      {window->buildOptions().kindBox(), "项目类型"},
      {window->buildOptions().modeBox(), "编译方式"},
      {navigator->methodsBox(), "("},
      {navigator->filesBox(), "打开的文件"},
      {navigator->publicBox(), "public"},
  };
  for (const Tip& t : tips) {
    ASSERT_NE(t.control, nullptr) << t.says;
    // The two checks complement each other: a part such as "F5" says nothing about the language,
    // and a Chinese text alone could describe the wrong control.
    EXPECT_TRUE(chinese(t.control->toolTip())) << t.control->objectName().toStdString();
    EXPECT_TRUE(t.control->toolTip().contains(QString::fromUtf8(t.says)))
        << t.control->objectName().toStdString() << ": " << t.control->toolTip().toStdString();
  }
}

// The window cannot be made so small that the buttons which follow its right
// edge cover the toolbar; the window buttons stay clickable on top.
TEST_F(MainWindowTest, TheSmallestWindowKeepsTheToolbarClear) {
  Window window;
  window->resize(300, 200);
  // The request for 300 by 200 is held at the minimum of 600 by 400, the first size tried below.
  EXPECT_EQ(window->size(), QSize(600, 400));
  auto* toolbar = window->findChild<tovaro::Toolbar*>();
  for (QSize size : {QSize(600, 400), QSize(800, 500), QSize(1218, 700)}) {
    window->resize(size);
    // Places the controls at once, so the loop can measure without waiting for events after the
    // resize.
    window->applyLayout();
    for (const char* name : {"类名", "ControlButtonContainer"}) {
      QRect follower = child(*window, name)->geometry();
      for (int item = 1; item <= tovaro::Toolbar::kItemCount; ++item) {
        if (tovaro::Toolbar::isSeparator(item)) continue;
        QWidget* button = toolbar->itemButton(item);
        // The button's own geometry counts from its parent, so its corner is mapped to the window
        // before the rectangles are compared.
        QRect place(button->mapTo(&*window, QPoint(0, 0)), button->size());
        EXPECT_FALSE(follower.intersects(place)) << name << " covers item " << item << " at " << size.width();
      }
    }
    for (const char* name : {"small", "big", "close"}) {
      QWidget* button = child(*window, name);
      // childAt gives the topmost widget at a point; if something lay over the button's centre,
      // that widget would come back instead.
      EXPECT_EQ(window->childAt(button->mapTo(&*window, button->rect().center())), button)
          << name << " at " << size.width();
    }
  }
}

// Qt's own texts, such as the buttons of the go-to-line dialog, are Chinese.
TEST_F(MainWindowTest, QtsOwnDialogTextsAreChinese) {
  // Installed before the dialog is made, so its standard buttons can take up the translation. A
  // null result means the translation file was not found.
  QTranslator* translator = tovaro::installQtTranslations(*qApp);
  ASSERT_NE(translator, nullptr) << "qtbase_zh_CN.qm missing: install qt6-translations-l10n";
  Window window;
  QStringList captions;
  auto seen = testing_support::answerNextModal<QDialog>([&](QDialog* dialog) {
    // A dialog without a button box leaves the list empty, which fails the comparison below
    // instead of crashing here.
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
      for (QAbstractButton* button : buttons->buttons()) captions << button->text();
    dialog->reject();
  });
  QTest::keyClick(window.component(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_TRUE(seen->shown) << "the go-to-line dialog did not open";
  // The order of dialog buttons depends on the platform, so the captions are sorted. Sorting goes
  // by code unit: 取 (U+53D6) comes before 确 (U+786E).
  captions.sort();
  EXPECT_EQ(captions, QStringList({QStringLiteral("取消"), QStringLiteral("确定")}));
  // The application object is shared by the tests in this process, so the translator is taken out
  // again before it is deleted and later tests start without it.
  QCoreApplication::removeTranslator(translator);
  delete translator;
}
