/*
 * Places the boxes from left to right, deriving each position from the box before it.
 */
#include "project/core/navigator_boxes.h"

namespace tovaro {

NavigatorBoxes computeNavigatorBoxes(int nw, int methodsLeft) {
  NavigatorBoxes b;
  // With nw = 300 and methodsLeft = 10 the files box starts at 115 and the publics box at 220, 95
  // wide.
  b.methodsWidth = nw / 3;
  b.filesLeft = methodsLeft + b.methodsWidth + 5;
  b.filesWidth = nw / 3;
  b.filesIconLeft = methodsLeft + b.methodsWidth + 8;
  b.publicsLeft = b.filesLeft + b.filesWidth + 5;
  b.publicsWidth = nw / 3 - 5;
  b.publicsIconLeft = b.filesLeft + b.filesWidth + 8;
  return b;
}

}  // namespace tovaro
