// The recent-files list: most recent first, each path once, at most ten,
// kept across runs.
#include "project/core/recent_files.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

using tovaro::RecentFiles;

TEST(RecentFiles, MostRecentFirstOnceEachAtMostTenAndKept) {
  testing_support::TempFolder temp;
  std::string file = temp.file("config/tovaro/recent-files");
  {
    // The inner block destroys this list before a second one is built from the same file, so the
    // later checks see only what reached the disk.
    RecentFiles recent(file);
    EXPECT_TRUE(recent.paths().empty());
    for (int i = 1; i <= 12; ++i) recent.add("/p/" + std::to_string(i) + ".tq");
    recent.add("/p/5.tq");          // again: moves to the front
    recent.add("/p/bad\nname.tq");  // cannot be stored
    recent.add("");
    // Twelve adds leave 12 down to 3. Moving 5 to the front drops nothing, so 3 is still the last,
    // and the two refused paths push nothing out.
    ASSERT_EQ(recent.paths().size(), 10u);
    EXPECT_EQ(recent.paths().front(), "/p/5.tq");
    EXPECT_EQ(recent.paths()[1], "/p/12.tq");
    EXPECT_EQ(recent.paths().back(), "/p/3.tq");
  }
  RecentFiles again(file);
  ASSERT_EQ(again.paths().size(), 10u);
  EXPECT_EQ(again.paths().front(), "/p/5.tq");
  EXPECT_EQ(again.paths().back(), "/p/3.tq");
}

// Without XDG_CONFIG_HOME the path falls back to .config under HOME.
TEST(RecentFiles, ConfigFolderFollowsXdgConfigHome) {
  ::setenv("XDG_CONFIG_HOME", "/c", 1);
  EXPECT_EQ(tovaro::defaultRecentFilesPath(), "/c/tovaro/recent-files");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/h", 1);
  EXPECT_EQ(tovaro::defaultRecentFilesPath(), "/h/.config/tovaro/recent-files");
}
