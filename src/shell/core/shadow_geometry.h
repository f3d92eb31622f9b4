// The arithmetic of window shadows: where the shadow window goes around its
// host, the alphas of the rings it is drawn with, the frame of the stored
// shadow picture and the margins of its nine-slice stretch. Qt-free.
#pragma once

#include <vector>

#include "shell/core/layout_formulas.h"

namespace tovaro {

struct ShadowPlacement {
  bool shown = false;
  PaneRect rect;  // screen coordinates; meaningful when shown
  bool operator==(const ShadowPlacement&) const = default;
};

// The shadow reaches `size` pixels beyond each edge of a visible host; it is
// hidden while the host is hidden, maximised or minimised, and not moved for
// a host of no width or height.
ShadowPlacement shadowPlacement(const PaneRect& host, int size, bool visible, bool maximised, bool minimised);

// Ring i (1 = outermost) has alpha i × step, the step being 100 / size up to
// size 8 and 150 / size from 9 (whole parts).
std::vector<int> shadowRingAlphas(int size);

// The alphas of the stored picture's frame from the outer edge inwards, for
// sizes 5 and 10 (empty for other sizes: those draw rings).
std::vector<int> shadowPictureFrameAlphas(int size);

// The alpha of pixel (x, y) of a shadow picture of width × height whose
// frame of `size` pixels has the frame alphas above; the corners are rounded
// with the frame's width as radius, and the inside is transparent.
int shadowPictureAlphaAt(int x, int y, int width, int height, int size);

// The margin of the nine-slice stretch of a pw × ph picture: 20 when it is
// wider and taller than 80 pixels, 10 when wider and taller than 50, else 5.
int nineSliceMargin(int pictureWidth, int pictureHeight);

}  // namespace tovaro
