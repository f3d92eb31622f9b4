/*
 * Computes pane places by plain arithmetic; the tab strip gets the width that output pane and
 * splitter leave.
 */
#include "shell/layout_formulas.h"

namespace tovaro {

MainLayout computeMainLayout(int w, int h, int outputWidth, const PaneRect& tabStrip, const PaneRect& splitter) {
  MainLayout layout;
  // A window 1218 wide, with output 300 and splitter 10, gives a strip of 903.
  layout.tabStrip = {tabStrip.left, tabStrip.top, w - 5 - outputWidth - splitter.width, h - 70};
  const PaneRect& t = layout.tabStrip;
  layout.editorHost = {t.left, 112, t.width - 1, t.height - 58};
  layout.classNameLeft = w - 250;
  layout.windowButtonsLeft = w - 85;
  layout.splitter = {w - 11 - outputWidth, 87, splitter.width, t.height};
  layout.outputPane = {layout.splitter.left + 12, 87, outputWidth, t.height - 15};
  layout.tabHeadersVisible = t.width >= 300;
  return layout;
}

}  // namespace tovaro
