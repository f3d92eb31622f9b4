// Window shadows: the images the shadow window shows (rings and the stored
// picture, nothing over the host), and that a desktop that cannot composite
// (the offscreen platform here) gets no shadow window at all.
#include "shell/window_shadow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>

#include "gui_test_support.h"

using namespace testing_support;
using namespace tovaro;

namespace {

// Alphas along the middle of the left edge, from the outer edge inwards.
std::vector<int> leftEdgeAlphas(const QImage& image, int count) {
  std::vector<int> alphas;
  for (int x = 0; x < count; ++x) alphas.push_back(image.pixelColor(x, image.height() / 2).alpha());
  return alphas;
}

}  // namespace

TEST(WindowShadow, RingsHaveTheirAlphasOnEveryEdgeAndTheInsideStaysClear) {
  struct Case {
    int colour;
    int size;
    std::vector<int> alphas;
  };
  const Case cases[] = {
      {0x808080, 3, {33, 66, 99}},  // the completion list's shadow
      {0x0000FF, 10, {15, 30, 45, 60, 75, 90, 105, 120, 135, 150}},
      {0, 4, {25, 50, 75, 100}},  // no colour, no picture of that size: black rings
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    QImage image = paintShadow(80, 60, c.colour, c.size);
    ASSERT_EQ(image.size(), QSize(80, 60));
    EXPECT_EQ(leftEdgeAlphas(image, c.size + 1), [&] {
      std::vector<int> expected = c.alphas;
      expected.push_back(0);
      return expected;
    }());
    for (int i = 0; i < c.size; ++i) {
      EXPECT_EQ(image.pixelColor(79 - i, 30).alpha(), c.alphas[static_cast<size_t>(i)]);  // right
      EXPECT_EQ(image.pixelColor(40, i).alpha(), c.alphas[static_cast<size_t>(i)]);       // top
      EXPECT_EQ(image.pixelColor(40, 59 - i).alpha(), c.alphas[static_cast<size_t>(i)]);  // bottom
    }
    QColor ring = image.pixelColor(c.size - 1, 30);
    EXPECT_NEAR(ring.red(), c.colour & 0xFF, 2);
    EXPECT_NEAR(ring.blue(), (c.colour >> 16) & 0xFF, 2);
    for (int y = c.size; y < 60 - c.size; y += 7)
      for (int x = c.size; x < 80 - c.size; x += 7)
        ASSERT_EQ(image.pixelColor(x, y).alpha(), 0) << x << "," << y;
  }
}

TEST(WindowShadow, SizeFiveWithoutColourStretchesThePicture) {
  QImage image = paintShadow(1228, 710, 0, 5);
  EXPECT_EQ(leftEdgeAlphas(image, 6), (std::vector<int>{15, 31, 53, 79, 111, 0}));
  EXPECT_EQ(image.pixelColor(600, 709).alpha(), 15);
  EXPECT_EQ(image.pixelColor(1227, 300).alpha(), 15);
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "rounded corner";
  EXPECT_EQ(image.pixelColor(600, 300).alpha(), 0);
  EXPECT_EQ(image.pixelColor(0, 300).red(), 0);
  EXPECT_EQ(shadowPicture(5).size(), QSize(100, 100));
}

TEST(WindowShadow, NoShadowWhereTheDesktopCannotComposite) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  EXPECT_FALSE(desktopCanComposite());
  BuildRunDirectory runDirectory;
  Window window;
  int windows = QApplication::topLevelWidgets().size();
  EXPECT_FALSE(setWindowShadow(&*window, 0, 5));
  EXPECT_EQ(shadowWindowOf(&*window), nullptr);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
  EXPECT_FALSE(setWindowShadow(nullptr));
}

// The shadow window itself, made without asking the desktop: it follows its
// host and never takes input.
TEST(WindowShadow, ShadowWindowFollowsItsHostAndTakesNoInput) {
  QWidget host;
  host.setGeometry(100, 120, 200, 80);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  ASSERT_TRUE(attachWindowShadow(&host, 0x808080, 3));
  QWidget* shadow = shadowWindowOf(&host);
  ASSERT_NE(shadow, nullptr);
  auto placed = [&] { return shadow->isVisible() ? shadow->geometry() : QRect(); };
  auto hostFrame = [&] { return QRect(host.mapToGlobal(QPoint(0, 0)), host.size()); };
  EXPECT_EQ(placed(), hostFrame().adjusted(-3, -3, 3, 3));
  EXPECT_TRUE(shadow->windowFlags().testFlag(Qt::WindowTransparentForInput));
  EXPECT_TRUE(shadow->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_EQ(shadow->focusPolicy(), Qt::NoFocus);

  host.move(host.pos() + QPoint(30, 10));
  host.resize(260, 90);
  EXPECT_TRUE(QTest::qWaitFor([&] { return placed() == hostFrame().adjusted(-3, -3, 3, 3); }, 2000));

  host.hide();
  EXPECT_FALSE(shadow->isVisible());
  host.show();
  EXPECT_TRUE(shadow->isVisible());
  host.showMaximized();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !shadow->isVisible(); }, 2000));
  host.showNormal();
  EXPECT_TRUE(QTest::qWaitFor([&] { return shadow->isVisible(); }, 2000));

  // A second call keeps the one shadow window with the new size; size 0 removes it.
  ASSERT_TRUE(attachWindowShadow(&host, 0, 5));
  EXPECT_EQ(shadowWindowOf(&host), shadow);
  EXPECT_EQ(placed(), hostFrame().adjusted(-5, -5, 5, 5));
  EXPECT_FALSE(attachWindowShadow(&host, 0, 0));
  EXPECT_EQ(shadowWindowOf(&host), nullptr);
}
