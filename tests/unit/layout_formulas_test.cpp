#include <gtest/gtest.h>

#include "shell/layout_formulas.h"

using namespace tovaro;

TEST(LayoutFormulas, DesignSizeAndNarrowWindows) {
  const PaneRect tabStrip{1, 55, 539, 316};
  const PaneRect splitter{889, 58, 10, 582};

  MainLayout design = computeMainLayout(1218, 700, 302, tabStrip, splitter);
  EXPECT_EQ(design.tabStrip, (PaneRect{1, 55, 901, 630}));
  EXPECT_EQ(design.editorHost, (PaneRect{1, 112, 900, 572}));
  EXPECT_EQ(design.splitter, (PaneRect{905, 87, 10, 630}));
  EXPECT_EQ(design.outputPane, (PaneRect{917, 87, 302, 615}));
  EXPECT_EQ(design.classNameLeft, 968);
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
