// Where the main window's panes go, as a function of the window's size
// (W, H), the output pane's width (O), the splitter's width (S) and the
// navigator bar's width (NW). Qt-free; the main window applies the result
// whenever one of the inputs changes.
#pragma once

#include "project/core/navigator_boxes.h"

namespace tovaro {

struct PaneRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PaneRect&) const = default;
};

// The smallest window: the file-name button and the window buttons, which follow the right
// edge, stay clear of the toolbar's items, and a narrow window can still
// show its tab strip without headers.
constexpr int kMinimumWindowWidth = 600;
constexpr int kMinimumWindowHeight = 400;

struct MainLayout {
  PaneRect tabStrip;
  PaneRect editorHost;
  PaneRect navigator;  // height: the bar's own
  NavigatorBoxes navigatorBoxes;
  PaneRect splitter;
  PaneRect outputPane;
  int fileNameButtonLeft = 0;
  int windowButtonsLeft = 0;
  bool tabHeadersVisible = true;
  bool operator==(const MainLayout&) const = default;
};

// `tabStrip` and `splitter` give the current places (their left/top and the
// splitter's width S are kept); `outputWidth` is the width O the user chose;
// `navigatorHeight` and `navigatorMethodsLeft` the bar's own.
MainLayout computeMainLayout(int windowWidth, int windowHeight, int outputWidth, const PaneRect& tabStrip,
                             const PaneRect& splitter, int navigatorHeight = 0, int navigatorMethodsLeft = 0);

// While the debugger's pane shows, the output pane's place is shared: the
// output keeps the upper part, the pane takes the rest below a small gap.
struct OutputSplit {
  PaneRect output;
  PaneRect debug;
};
OutputSplit splitForDebugPane(const PaneRect& outputPlace);

}  // namespace tovaro
