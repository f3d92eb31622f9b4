/*
 * Shows a bare MainWindow, without a fixture, and checks its title and size.
 */
#include <gtest/gtest.h>

#include "shell/main_window.h"

TEST(MainWindowStart, TitleAndDesignSize) {
  tovaro::MainWindow window;
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("V1.1.2Tovaro"));
  EXPECT_EQ(window.size(), QSize(1218, 700));
}
