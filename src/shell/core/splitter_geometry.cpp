/*
 * Pure integer arithmetic for a splitter drag: one function keeps the bar inside the client area,
 * the other shifts the edge that the two panes share.
 */
#include "shell/core/splitter_geometry.h"

namespace tovaro {

BarPosition clampBarPosition(BarPosition p, int barWidth, int barHeight, int clientWidth, int clientHeight) {
  if (p.x < 0) p.x = 0;
  if (p.y < 0) p.y = 0;
  if (p.x + barWidth > clientWidth) p.x = clientWidth - barWidth;
  if (p.y + barHeight > clientHeight) p.y = clientHeight - barHeight;
  return p;
}

PanePair dragPanes(const PanePair& panes, int orientation, int delta) {
  PanePair moved = panes;
  if (orientation == kVerticalBar) {
    // Widths 100 and 200 with delta 5 become 105 and 195: the sum stays 300.
    moved.first.width += delta;
    moved.second.left += delta;
    moved.second.width -= delta;
  } else {
    moved.first.height += delta;
    moved.second.top += delta;
    moved.second.height -= delta;
  }
  return moved;
}

}  // namespace tovaro
