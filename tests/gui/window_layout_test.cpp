// The main window's layout through the real window: the splitter bar dragged
// with the mouse (outline, clamp, panes, remembered width), the count on
// 超级按钮EX5, and no layout work while nothing changes.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRubberBand>
#include <QTreeWidget>

#include "gui_test_support.h"
#include "shell/pane_width_setting.h"
#include "shell/splitter_bar.h"

using namespace testing_support;

namespace {

// Counts moves and resizes of the widgets it watches.
class GeometryEvents : public QObject {
 public:
  explicit GeometryEvents(const std::vector<QWidget*>& widgets) {
    for (QWidget* w : widgets) w->installEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) ++count;
    return false;
  }
};

class WindowLayoutTest : public ::testing::Test {
 protected:
  // Each test starts from the design width, whatever a test before it left.
  WindowLayoutTest() { tovaro::rememberOutputPaneWidth(302); }

  QWidget* pane(Window& window, const char* name) {
    return window->findChild<QWidget*>(QString::fromUtf8(name));
  }
  // Presses on the bar, moves by `dx` and releases, as a user drags it;
  // returns where the outline stood just before the release.
  QRect drag(Window& window, int dx) {
    QWidget* bar = window->splitter()->window();
    QPoint grab(5, 200);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(bar, grab + QPoint(dx / 2, 0));
    QTest::mouseMove(bar, grab + QPoint(dx, 0));
    QWidget* outline = window->splitter()->dragOutline();
    QRect shown = outline && outline->isVisible() ? outline->geometry() : QRect();
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, grab + QPoint(dx, 0));
    return shown;
  }

  BuildRunDirectory runDirectory;
};

}  // namespace

TEST_F(WindowLayoutTest, DraggingTheBarResizesThePanesAndIsRemembered) {
  {
    Window window;
    QWidget* bar = window->splitter()->window();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(905, 87, 10, 630));
    EXPECT_EQ(bar->cursor().shape(), Qt::SplitHCursor);

    // 100 pixels to the left: the outline follows, the output pane widens.
    QRect outline = drag(window, -100);
    EXPECT_EQ(outline, QRect(805, 87, 10, 630));
    EXPECT_FALSE(window->splitter()->dragOutline()->isVisible());
    EXPECT_EQ(pane(window, "编辑框EX1")->geometry(), QRect(817, 87, 402, 615));
    EXPECT_EQ(pane(window, "高级选择夹1")->width(), 801);
    EXPECT_EQ(pane(window, "标签1")->width(), 800);
    EXPECT_EQ(bar->x(), 805);
    EXPECT_EQ(pane(window, "分隔条1")->x(), 805);

    // And back 100 to the right.
    drag(window, 100);
    EXPECT_EQ(pane(window, "编辑框EX1")->geometry(), QRect(917, 87, 302, 615));
    EXPECT_EQ(pane(window, "高级选择夹1")->width(), 901);
    drag(window, -150);
    EXPECT_EQ(window->outputPaneWidth(), 452);
  }
  EXPECT_EQ(tovaro::rememberedOutputPaneWidth(), 452);

  // The next window starts with the width the user left.
  Window window;
  EXPECT_EQ(window->outputPaneWidth(), 452);
  EXPECT_EQ(pane(window, "高级选择夹1")->width(), 751);

  // Dragged past the right edge, the outline stops at the window's edge.
  QRect outline = drag(window, 2000);
  EXPECT_EQ(outline.right(), window->width() - 1);
  EXPECT_GE(window->outputPaneWidth(), 0);
  EXPECT_LE(window->outputPaneWidth(), 1);
}

TEST_F(WindowLayoutTest, CompletionCountFollowsTheListAndIdleWindowDoesNoLayoutWork) {
  Window window;
  auto* list = window->findChild<QTreeWidget*>(QStringLiteral("智能提示_系统"));
  auto* count = window->findChild<QPushButton*>(QStringLiteral("超级按钮EX5"));
  for (const char* item : {"甲", "乙", "丙"}) new QTreeWidgetItem(list, QStringList(QString::fromUtf8(item)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return count->text() == "3"; }, 2000)) << count->text().toStdString();
  list->clear();
  EXPECT_TRUE(QTest::qWaitFor([&] { return count->text() == "0"; }, 2000)) << count->text().toStdString();

  GeometryEvents events({pane(window, "高级选择夹1"), pane(window, "标签1"), pane(window, "编辑框EX1"),
                         pane(window, "分隔条1"), window->splitter()->window()});
  window->resize(window->size());  // the same size again
  window->applyLayout();
  // A new list item runs the deferred layout (微调) once more; when its
  // count shows, that layout and any work queued before it have run.
  new QTreeWidgetItem(list, QStringList(QStringLiteral("丁")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return count->text() == "1"; }, 2000)) << count->text().toStdString();
  EXPECT_EQ(events.count, 0);
  window->resize(1300, 700);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pane(window, "编辑框EX1")->x() == 917 + 82; }, 2000))
      << pane(window, "编辑框EX1")->x();
  EXPECT_GT(events.count, 0);
}
