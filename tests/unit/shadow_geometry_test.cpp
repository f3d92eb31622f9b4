/*
 * Checks the arithmetic of a window's drop shadow: how opaque each ring is, where the shadow lies
 * around its host, and how a stored picture is cut up for stretching. Sizes count pixels outward
 * from the host's edge, while alphas are listed from the outermost ring inward. No window is
 * needed, as the functions work on plain numbers.
 */
#include "shell/core/shadow_geometry.h"

#include <gtest/gtest.h>

using namespace tovaro;

TEST(ShadowGeometry, RingAlphasGrowInwardByTheStep) {
  // The step is 100 / size, truncated, up to size 8 and 150 / size from 9: 100 / 8 gives 12, 150 /
  // 9 gives 16. Ring i has i times the step, so the innermost may fall short of the total, as 96
  // does at size 8.
  EXPECT_EQ(shadowRingAlphas(3), (std::vector<int>{33, 66, 99}));
  EXPECT_EQ(shadowRingAlphas(5), (std::vector<int>{20, 40, 60, 80, 100}));
  EXPECT_EQ(shadowRingAlphas(8), (std::vector<int>{12, 24, 36, 48, 60, 72, 84, 96}));
  EXPECT_EQ(shadowRingAlphas(9), (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128, 144}));
  EXPECT_EQ(shadowRingAlphas(10), (std::vector<int>{15, 30, 45, 60, 75, 90, 105, 120, 135, 150}));
  EXPECT_EQ(shadowRingAlphas(0), std::vector<int>());
  // The stored pictures serve sizes 5 and 10 without a colour.
  EXPECT_EQ(shadowPictureFrameAlphas(5), (std::vector<int>{15, 31, 53, 79, 111}));
  EXPECT_EQ(shadowPictureFrameAlphas(10).size(), 10u);
  EXPECT_TRUE(shadowPictureFrameAlphas(3).empty());
}

TEST(ShadowGeometry, PlacementReachesSizePixelsBeyondEachEdgeOfAShownHost) {
  const PaneRect host{50, 50, 1218, 700};
  // 50 - 5 = 45 for the corner, and both sides grow by twice the size: 1218 + 10 = 1228 and 700 +
  // 10 = 710.
  EXPECT_EQ(shadowPlacement(host, 5, true, false, false), (ShadowPlacement{true, {45, 45, 1228, 710}}));
  EXPECT_EQ(shadowPlacement(host, 3, true, false, false), (ShadowPlacement{true, {47, 47, 1224, 706}}));
  struct Case {
    bool visible, maximised, minimised;
  };
  for (Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}})
    EXPECT_FALSE(shadowPlacement(host, 5, c.visible, c.maximised, c.minimised).shown);
  // A host without width gets no shadow even when it is visible.
  EXPECT_FALSE(shadowPlacement({0, 0, 0, 10}, 5, true, false, false).shown);
}

TEST(ShadowGeometry, PictureFrameHasTheAlphasAlongEachEdgeAndRoundCorners) {
  const int alphas[] = {15, 31, 53, 79, 111};
  // d is the distance from the edge; in a picture 100 wide, pixel 99 - d lies as far from the
  // right edge as d from the left.
  for (int d = 0; d < 5; ++d) {
    EXPECT_EQ(shadowPictureAlphaAt(d, 50, 100, 100, 5), alphas[d]);       // left
    EXPECT_EQ(shadowPictureAlphaAt(99 - d, 50, 100, 100, 5), alphas[d]);  // right
    EXPECT_EQ(shadowPictureAlphaAt(50, d, 100, 100, 5), alphas[d]);       // top
    EXPECT_EQ(shadowPictureAlphaAt(50, 99 - d, 100, 100, 5), alphas[d]);  // bottom
  }
  // The first pixel past the frame is already fully transparent.
  EXPECT_EQ(shadowPictureAlphaAt(5, 50, 100, 100, 5), 0);
  EXPECT_EQ(shadowPictureAlphaAt(50, 50, 100, 100, 5), 0);
  EXPECT_EQ(shadowPictureAlphaAt(0, 0, 100, 100, 5), 0) << "rounded corner";
  EXPECT_EQ(shadowPictureAlphaAt(99, 99, 100, 100, 5), 0);
  // Only the outer part of the corner is cut away; the innermost ring still meets there at full
  // strength.
  EXPECT_EQ(shadowPictureAlphaAt(4, 4, 100, 100, 5), 111);
  EXPECT_EQ(shadowPictureAlphaAt(0, 9, 100, 100, 10), 11);
}

TEST(ShadowGeometry, NineSliceMarginsByPictureSize) {
  // The limits are exclusive: above 80 the margin is 20, above 50 it is 10, otherwise 5. A second
  // side of 100 does not raise it.
  EXPECT_EQ(nineSliceMargin(100, 100), 20);
  EXPECT_EQ(nineSliceMargin(81, 81), 20);
  EXPECT_EQ(nineSliceMargin(80, 100), 10);
  EXPECT_EQ(nineSliceMargin(51, 51), 10);
  EXPECT_EQ(nineSliceMargin(50, 100), 5);
}
