#include "shell/core/layout_formulas.h"

#include <gtest/gtest.h>

#include "shell/core/splitter_geometry.h"

using namespace tovaro;

TEST(LayoutFormulas, DesignSizeAndNarrowWindows) {
  const PaneRect tabStrip{1, 55, 539, 316};
  const PaneRect splitter{889, 58, 10, 582};

  MainLayout design = computeMainLayout(1218, 700, 302, tabStrip, splitter);
  EXPECT_EQ(design.tabStrip, (PaneRect{1, 55, 901, 630}));
  EXPECT_EQ(design.editorHost, (PaneRect{1, 112, 900, 572}));
  EXPECT_EQ(design.splitter, (PaneRect{905, 87, 10, 630}));
  EXPECT_EQ(design.outputPane, (PaneRect{917, 87, 302, 615}));
  EXPECT_EQ(design.fileNameButtonLeft, 968);
  EXPECT_EQ(design.windowButtonsLeft, 1133);
  EXPECT_TRUE(design.tabHeadersVisible);

  // A wider output pane narrows the tab strip by as much.
  MainLayout wider = computeMainLayout(1218, 700, 402, tabStrip, splitter);
  EXPECT_EQ(wider.tabStrip.width, 801);
  EXPECT_EQ(wider.outputPane.left, 817);

  // Tab headers show from a tab strip 300 pixels wide.
  EXPECT_FALSE(computeMainLayout(616, 500, 302, tabStrip, splitter).tabHeadersVisible);
  EXPECT_TRUE(computeMainLayout(617, 500, 302, tabStrip, splitter).tabHeadersVisible);
}

TEST(LayoutFormulas, NavigatorBarFollowsTheTabStripInThirds) {
  const PaneRect tabStrip{1, 55, 539, 316};
  const PaneRect splitter{889, 58, 10, 582};
  MainLayout design = computeMainLayout(1218, 700, 302, tabStrip, splitter, 22, 0);
  EXPECT_EQ(design.navigator, (PaneRect{2, 90, 899, 22}));
  // 899 / 3 = 299.67, truncated.
  EXPECT_EQ(design.navigatorBoxes, (NavigatorBoxes{299, 304, 299, 307, 608, 294, 611}));
  EXPECT_EQ(computeNavigatorBoxes(601, 0), (NavigatorBoxes{200, 205, 200, 208, 410, 195, 413}));
  EXPECT_EQ(computeNavigatorBoxes(601, 4).filesLeft, 209);
}

// A drag of d pixels: the first pane grows by d, the second moves by d and
// shrinks by as much; the layout then derives everything from the new width.
TEST(LayoutFormulas, DragsMoveThePanesAndTheLayoutFollows) {
  const PaneRect tabStrip{1, 55, 901, 630};
  const PaneRect splitter{905, 87, 10, 630};
  const PanePair design{tabStrip, PaneRect{917, 87, 302, 615}};
  for (int delta : {-100, 100}) {
    SCOPED_TRACE(delta);
    PanePair moved = dragPanes(design, kVerticalBar, delta);
    EXPECT_EQ(moved.first, (PaneRect{1, 55, 901 + delta, 630}));
    EXPECT_EQ(moved.second, (PaneRect{917 + delta, 87, 302 - delta, 615}));
    MainLayout after = computeMainLayout(1218, 700, moved.second.width, tabStrip, splitter);
    EXPECT_EQ(after.tabStrip.width, 901 + delta);
    EXPECT_EQ(after.splitter.left, 905 + delta);
    EXPECT_EQ(after.outputPane, (PaneRect{917 + delta, 87, 302 - delta, 615}));
  }
  // A horizontal bar moves heights and tops.
  PanePair down = dragPanes({{0, 0, 100, 50}, {0, 60, 100, 40}}, 1, 10);
  EXPECT_EQ(down.first, (PaneRect{0, 0, 100, 60}));
  EXPECT_EQ(down.second, (PaneRect{0, 70, 100, 30}));
}

TEST(LayoutFormulas, BarPositionStaysInsideTheClientArea) {
  struct Case {
    BarPosition wanted;
    BarPosition expected;
  };
  const Case cases[] = {
      {{500, 87}, {500, 87}},
      {{1300, 87}, {1208, 87}},  // past the right edge: the bar's right edge meets it
      {{1208, 87}, {1208, 87}},
      {{-40, -3}, {0, 0}},
      {{500, 150}, {500, 100}},  // the bar's bottom meets the client area's bottom
  };
  for (const Case& c : cases)
    EXPECT_EQ(clampBarPosition(c.wanted, 10, 600, 1218, 700), c.expected) << c.wanted.x << "," << c.wanted.y;
}
