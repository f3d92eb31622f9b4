/*
 * Works out a shadow's place and transparency as plain numbers, without painting; picture pixels
 * get their alpha from fixed tables, by distance from the edge.
 */
#include "shell/core/shadow_geometry.h"

#include <algorithm>
#include <cmath>

namespace tovaro {

ShadowPlacement shadowPlacement(const PaneRect& host, int size, bool visible, bool maximised,
                                bool minimised) {
  ShadowPlacement placement;
  if (!visible || maximised || minimised || host.width == 0 || host.height == 0) return placement;
  placement.shown = true;
  placement.rect = {host.left - size, host.top - size, host.width + 2 * size, host.height + 2 * size};
  return placement;
}

std::vector<int> shadowRingAlphas(int size) {
  std::vector<int> alphas;
  if (size < 1) return alphas;
  // Size 8 gives step 12 and a last alpha of 96; size 9 gives step 16 and 144.
  int step = size <= 8 ? 100 / size : 150 / size;
  for (int i = 1; i <= size; ++i) alphas.push_back(i * step);
  return alphas;
}

std::vector<int> shadowPictureFrameAlphas(int size) {
  if (size == 5) return {15, 31, 53, 79, 111};
  if (size == 10) return {11, 19, 28, 40, 53, 68, 85, 105, 122, 137};
  return {};
}

// (x, y) must lie inside the picture, which keeps ring at 0 or above as a table index.
int shadowPictureAlphaAt(int x, int y, int width, int height, int size) {
  std::vector<int> alphas = shadowPictureFrameAlphas(size);
  if (alphas.empty()) return 0;
  // Distances to the nearest vertical and horizontal edges.
  int dx = std::min(x, width - 1 - x);
  int dy = std::min(y, height - 1 - y);
  int ring = std::min(dx, dy);
  if (dx < size && dy < size) {
    // A corner: rings are quarter circles around the corner's inner point.
    double cx = size - (dx + 0.5);
    double cy = size - (dy + 0.5);
    // For size 5, pixel (0, 0) is about 6.4 from the centre and stays transparent, while (4, 4) is
    // about 0.7 away and takes ring 4, alpha 111.
    double fromCentre = std::sqrt(cx * cx + cy * cy);
    if (fromCentre >= size) return 0;
    ring = static_cast<int>(size - fromCentre);
  }
  return ring < size ? alphas[static_cast<size_t>(ring)] : 0;
}

// The smaller side decides: 200 × 60 gives 10.
int nineSliceMargin(int pictureWidth, int pictureHeight) {
  if (pictureWidth > 80 && pictureHeight > 80) return 20;
  if (pictureWidth > 50 && pictureHeight > 50) return 10;
  return 5;
}

}  // namespace tovaro
