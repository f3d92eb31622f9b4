// Where the main window's panes go for a window size and an output-pane
// width. Qt-free.
#pragma once

namespace tovaro {

struct PaneRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PaneRect&) const = default;
};

struct MainLayout {
  PaneRect tabStrip;
  PaneRect editorHost;
  PaneRect splitter;
  PaneRect outputPane;
  int classNameLeft = 0;
  int windowButtonsLeft = 0;
  bool tabHeadersVisible = true;
};

// `tabStrip` and `splitter` give the current places (their left/top and the
// splitter's width are kept); `outputWidth` is the width the user chose.
MainLayout computeMainLayout(int windowWidth, int windowHeight, int outputWidth, const PaneRect& tabStrip,
                             const PaneRect& splitter);

}  // namespace tovaro
