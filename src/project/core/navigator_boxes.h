// How the navigator bar spreads its boxes over its width. Qt-free; the bar
// applies it when its width changes, and the main window's layout reports it.
#pragma once

namespace tovaro {

// The navigator bar's three boxes (methods, open files, public lines) and
// the icons in the last two, in the bar's coordinates (tops unchanged).
struct NavigatorBoxes {
  int methodsWidth = 0;
  int filesLeft = 0;
  int filesWidth = 0;
  int filesIconLeft = 0;
  int publicsLeft = 0;
  int publicsWidth = 0;
  int publicsIconLeft = 0;
  bool operator==(const NavigatorBoxes&) const = default;
};

// The boxes share the bar's width `nw` in thirds (truncated), the first box
// staying at `methodsLeft`; each icon sits 8 pixels into its box.
NavigatorBoxes computeNavigatorBoxes(int nw, int methodsLeft);

}  // namespace tovaro
