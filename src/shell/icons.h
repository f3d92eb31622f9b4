// The program's pictures, drawn in code: 16×16 icons with transparency.
#pragma once

#include <QIcon>

namespace tovaro {

// The icon of toolbar item 1..12; a null icon for separators and item 10.
QIcon toolbarIcon(int item);
// Icons drawn from now on have light lines, for a dark window (or dark ones).
void setIconsForDarkGround(bool dark);
// The run button's picture: a green triangle pointing right.
QIcon runIcon();
// The run button's picture while a run is active: a red square.
QIcon stopIcon();
// The program's own icon (beside the toolbar and the window icon).
QIcon programIcon();
// The same icon drawn at size × size pixels (the installed icon files).
QImage programIconImage(int size);

}  // namespace tovaro
