/*
 * Turns the window's size and the pane widths into rectangles; the tab strip is computed first
 * because the other panes take their widths or heights from it.
 */
#include "shell/core/layout_formulas.h"

#include <algorithm>

namespace tovaro {

MainLayout computeMainLayout(int w, int h, int outputWidth, const PaneRect& tabStrip,
                             const PaneRect& splitter, int navigatorHeight, int navigatorMethodsLeft) {
  MainLayout layout;
  layout.tabStrip = {tabStrip.left, tabStrip.top, w - 5 - outputWidth - splitter.width, h - 70};
  const PaneRect& t = layout.tabStrip;
  layout.editorHost = {t.left, 112, t.width - 1, t.height - 58};
  layout.navigator = {2, 90, t.width - 2, navigatorHeight};
  layout.navigatorBoxes = computeNavigatorBoxes(layout.navigator.width, navigatorMethodsLeft);
  layout.fileNameButtonLeft = w - 250;
  layout.windowButtonsLeft = w - 85;
  // With w 1000 and an output width of 300, the splitter starts at 689 and the output pane at 701,
  // whatever the splitter's width.
  layout.splitter = {w - 11 - outputWidth, 87, splitter.width, t.height};
  layout.outputPane = {layout.splitter.left + 12, 87, outputWidth, t.height - 15};
  layout.tabHeadersVisible = t.width >= 300;
  return layout;
}

OutputSplit splitForDebugPane(const PaneRect& place) {
  constexpr int kGap = 4;
  // A height of 500 gives 200 to the output and 296 to the debugger; max() stops a tiny place from
  // giving a negative height.
  int outputHeight = place.height * 2 / 5;
  PaneRect output{place.left, place.top, place.width, outputHeight};
  PaneRect debug{place.left, place.top + outputHeight + kGap, place.width,
                 std::max(0, place.height - outputHeight - kGap)};
  return {output, debug};
}

}  // namespace tovaro
