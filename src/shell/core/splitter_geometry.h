// The arithmetic of the splitter bar: where a dragged bar may go and how a
// drag resizes the two panes beside it. Qt-free.
#pragma once

#include "shell/core/layout_formulas.h"

namespace tovaro {

// Orientation 0: a vertical bar dragged left and right, the first pane to
// its left, the second to its right. Any other value: a horizontal bar, the
// first pane above, the second below.
constexpr int kVerticalBar = 0;

struct BarPosition {
  int x = 0;
  int y = 0;
  bool operator==(const BarPosition&) const = default;
};

// Negative values become 0; a bar that would reach past the parent's client
// area stops where its far edge meets the client area's edge.
BarPosition clampBarPosition(BarPosition position, int barWidth, int barHeight, int clientWidth,
                             int clientHeight);

struct PanePair {
  PaneRect first;
  PaneRect second;
  bool operator==(const PanePair&) const = default;
};

// The panes after the bar moved by `delta` pixels (right or down): the first
// grows by delta, the second moves by delta and shrinks by as much.
PanePair dragPanes(const PanePair& panes, int orientation, int delta);

}  // namespace tovaro
