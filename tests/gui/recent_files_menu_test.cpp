// Recent files through the real window: a right click on toolbar item 5 and
// Ctrl+R show the files opened last, gone files greyed out, and choosing one
// opens it; the list is there at the next start.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>

#include "gui_test_support.h"
#include "shell/toolbar.h"

using namespace testing_support;

namespace {

// Waits for the recent-files menu, records its entries and hands it to `act`.
struct SeenMenu {
  std::vector<std::pair<std::string, bool>> entries;  // text, enabled
};
std::shared_ptr<SeenMenu> onNextMenu(std::function<void(QMenu*)> act) {
  auto seen = std::make_shared<SeenMenu>();
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, seen, act] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Ctrl+R shows the list alone; item 5's right-click menu has it as its
    // first section.
    if (!menu || !menu->isVisible()) return;
    if (menu->objectName() != QStringLiteral("recentFiles") &&
        menu->objectName() != QStringLiteral("rightClickMenu"))
      return;
    poll->stop();
    poll->deleteLater();
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) break;
      seen->entries.emplace_back(action->text().toStdString(), action->isEnabled());
    }
    act(menu);
  });
  poll->start();
  return seen;
}

}  // namespace

TEST(RecentFilesWindow, ListsOpenedFilesGreysGoneOnesAndOpensTheChosen) {
  useBuildRunDirectory();
  TempFolder folder;
  std::string a = folder.write("a.tq", "a\r\n"), b = folder.write("b.java", "b\r\n"),
              c = folder.write("c.tq", "c\r\n");
  {
    Window window;
    ASSERT_TRUE(window.open({a, b, c}, 5));
  }
  fs::remove(b);
  Window window;  // a new start
  QToolButton* open = window->findChild<tovaro::Toolbar*>()->itemButton(5);
  auto seen = onNextMenu([](QMenu* menu) { menu->close(); });
  // What a right click on the button delivers.
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2), open->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(open, &rightClick);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !seen->entries.empty(); }, 3000));
  using Entry = std::pair<std::string, bool>;
  EXPECT_EQ(seen->entries, (std::vector<Entry>{{c, true}, {b, false}, {a, true}}));

  // Ctrl+R; choosing an entry opens its file.
  auto chosen = onNextMenu([](QMenu* menu) {
    menu->actions().at(2)->trigger();
    menu->close();
  });
  ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
  QTest::keyClick(window.component(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !chosen->entries.empty(); }, 3000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.strip()->count() == 3; }, 3000));
  EXPECT_EQ(window.tabs().path(2), a);
  EXPECT_EQ(window.text(), "a\r\n");
}
