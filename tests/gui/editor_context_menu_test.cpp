// The editor's own right-click menu through the real window: what it offers
// and when, that each entry does what its key does, the Menu key, and the
// hook through which a feature adds its entries. The component's own menu
// never opens.
#include "shell/editor_context_menu.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include "gui_test_support.h"
#include "question_answer.h"
#include "shell/find_bar.h"

using namespace testing_support;
using Sci = QsciScintillaBase;

namespace {

// The fixture drives the editor's context menu as a user would: a test sends a context-menu event,
// waits for the popup that results, and then either reads its actions or clicks one with the
// mouse. The popup is looked up as the application's active one, so a menu has to be closed before
// the next is requested, or the old one could be found again. Each test gets its own run
// directory, folder and window, so text, undo history and tabs start fresh.
class EditorContextMenuTest : public ::testing::Test {
 protected:
  // A right click in the middle of the editor, as the platform reports it.
  QMenu* rightClick() {
    QWidget* viewport = window.component()->viewport();
    QPoint at = viewport->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    // The menu has to open without blocking: sendEvent returns only when the event has been
    // handled, and the test needs the menu still open afterwards.
    QApplication::sendEvent(viewport, &event);
    return openMenu();
  }
  // The wait's result is dropped because the cast below reports the same thing: after two seconds
  // without a popup, or with one that is not a QMenu, it gives null, which callers check.
  static QMenu* openMenu() {
    (void)QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                          2000);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  // Matches the whole text, including a closing "…", and gives null when no action has it.
  static QAction* entry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
    return nullptr;
  }
  // Clicks the entry as a user does; the menu closes.
  static void click(QMenu* menu, const QString& text) {
    QAction* action = entry(menu, text);
    ASSERT_NE(action, nullptr) << text.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    // Waits until the popup is gone, so that a following right click cannot pick up this menu.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
  }
  // Keeps the menu's order, so comparing the list checks the order of the entries as well.
  static QStringList enabledEntries(QMenu* menu) {
    QStringList names;
    for (QAction* action : menu->actions())
      if (!action->isSeparator() && action->isEnabled()) names << action->text();
    return names;
  }

  // The window is declared last and so destroyed first, while both folders still exist.
  BuildRunDirectory runDirectory;
  TempFolder folder;
  Window window;
};

}  // namespace

TEST_F(EditorContextMenuTest, OffersWhatCanBeDoneNow) {
  // The read-only notice tab with its text selected: only what reads.
  QMenu* menu = rightClick();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), QStringLiteral("editorMenu"));
  QStringList all;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) all << action->text();
  EXPECT_EQ(all, QStringList({"撤销", "重做", "剪切", "复制", "粘贴", "全选", "查找/替换…", "转到行…"}));
  EXPECT_EQ(enabledEntries(menu), QStringList({"复制", "全选", "查找/替换…", "转到行…"}));
  EXPECT_EQ(entry(menu, QStringLiteral("复制"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  menu->close();

  ASSERT_TRUE(window.open({folder.write("A.java", "class A {}\r\n")}, 3));
  QApplication::clipboard()->setText(QStringLiteral("x"));
  // An empty selection rules out cut and copy, and a file just opened has nothing to undo or redo,
  // so of the editing entries only paste and select all remain.
  window.editor().setSelection(0, 0);
  menu = rightClick();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(enabledEntries(menu), QStringList({"粘贴", "全选", "查找/替换…", "转到行…"}));
  menu->close();
  QApplication::clipboard()->clear();  // nothing to paste
  menu = rightClick();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(enabledEntries(menu), QStringList({"全选", "查找/替换…", "转到行…"}));
  menu->close();
}

TEST_F(EditorContextMenuTest, EachEditingEntryDoesWhatItsKeyDoes) {
  ASSERT_TRUE(window.open({folder.write("A.java", "class A {}\r\n")}, 3));
  const tovaro::ScintillaEditor& editor = window.editor();
  struct Step {
    const char* entry;
    std::function<void()> before;
    std::string text;   // the document afterwards
    QString clipboard;  // the clipboard afterwards
  };
  // The steps share one document and build on each other. Cutting 0 to 5 takes "class" and leaves
  // " A {}\r\n"; pasting at the end appends it. The first undo removes the paste, the second
  // brings back the cut text, and redo cuts it again. Undo and redo leave the clipboard at
  // "class".
  const std::vector<Step> steps = {
      {"全选", [] {}, "class A {}\r\n", ""},
      {"复制", [] {}, "class A {}\r\n", "class A {}\r\n"},
      {"剪切", [&] { editor.setSelection(0, 5); }, " A {}\r\n", "class"},
      {"粘贴", [&] { editor.gotoPos(editor.length()); }, " A {}\r\nclass", "class"},
      {"撤销", [] {}, " A {}\r\n", "class"},
      {"撤销", [] {}, "class A {}\r\n", "class"},
      {"重做", [] {}, " A {}\r\n", "class"},
  };
  // The first step expects an empty clipboard after selecting all, so text left from earlier must
  // go.
  QApplication::clipboard()->clear();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.entry);
    s.before();
    QMenu* menu = rightClick();
    ASSERT_NE(menu, nullptr);
    click(menu, QString::fromUtf8(s.entry));
    EXPECT_EQ(window.text(), s.text);
    EXPECT_EQ(QApplication::clipboard()->text(), s.clipboard);
  }
  // The final redo leaves a plain caret, with no text selected.
  EXPECT_EQ(editor.send(Sci::SCI_GETSELECTIONSTART), editor.send(Sci::SCI_GETSELECTIONEND));
}

TEST_F(EditorContextMenuTest, FindAndGoToLineOpenTheirTools) {
  ASSERT_TRUE(window.open({folder.write("A.java", "class A {\r\n}\r\n\r\n")}, 3));
  click(rightClick(), QStringLiteral("查找/替换…"));
  EXPECT_TRUE(window->findChild<tovaro::FindBar*>()->isVisible());

  QString dialogName;
  // Set up before the click, so the answer is ready whenever the dialog appears; rejecting it ends
  // the dialog without a jump.
  auto seen = testing_support::answerNextModal<QDialog>([&](QDialog* dialog) {
    dialogName = dialog->objectName();
    dialog->reject();
  });
  click(rightClick(), QStringLiteral("转到行…"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return seen->shown; }, 5000));
  EXPECT_EQ(dialogName, QStringLiteral("goToLine"));
}

TEST_F(EditorContextMenuTest, TheMenuKeyOpensItAndAFeatureAddsItsEntries) {
  bool toggled = false;
  // Registered before the menu is requested; the added entry is expected after the built-in ones.
  window->editorMenu().addSection(
      [&](QMenu& menu) { menu.addAction(QStringLiteral("切换断点"), [&] { toggled = true; }); });
  // The Menu key: the platform sends the request to the component itself.
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            window.component()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(window.component(), &request);
  QMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), QStringLiteral("editorMenu")) << "never the component's own menu";
  EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("切换断点"));
  click(menu, QStringLiteral("切换断点"));
  EXPECT_TRUE(toggled);
}
