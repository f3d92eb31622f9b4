#include "common/core/data_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tovaro;

TEST(DataFolders, RunDirectoryOrInstalledLayout) {
  testing_support::TempFolder root;
  std::string prefix = root.path() + "/前缀 P";
  std::string bin = prefix + "/bin";
  fs::create_directories(bin);

  // Nothing anywhere: everything in the run directory (a build or test folder).
  DataLayout bare = planDataLayout(bin, "", "", "/home/u");
  EXPECT_FALSE(bare.installed);
  EXPECT_EQ(bare.data, bin);
  EXPECT_EQ(bare.writable, bin);
  EXPECT_EQ(bare.config, "/home/u/.config/tovaro");

  // Installed: data from P/share/tovaro; writes go to the user's folders.
  root.write("前缀 P/share/tovaro/Color.cr", "[ColorBox]\n");
  DataLayout installed = planDataLayout(bin, "", "", "/home/u");
  EXPECT_TRUE(installed.installed);
  EXPECT_EQ(installed.data, prefix + "/share/tovaro");
  EXPECT_EQ(installed.writable, "/home/u/.local/share/tovaro");
  EXPECT_EQ(installed.config, "/home/u/.config/tovaro");
  DataLayout xdg = planDataLayout(bin, "/x/data", "/x/config", "/home/u");
  EXPECT_EQ(xdg.writable, "/x/data/tovaro");
  EXPECT_EQ(xdg.config, "/x/config/tovaro");
  // Relative XDG values are ignored, as the XDG rules say.
  EXPECT_EQ(planDataLayout(bin, "rel", "rel", "/home/u").writable, "/home/u/.local/share/tovaro");

  // A run directory with its own data wins, even beside an installed share.
  root.write("前缀 P/bin/Color.cr", "[ColorBox]\n");
  DataLayout own = planDataLayout(bin, "/x/data", "/x/config", "/home/u");
  EXPECT_FALSE(own.installed);
  EXPECT_EQ(own.data, bin);
  EXPECT_EQ(own.writable, bin);
  EXPECT_EQ(own.config, "/x/config/tovaro");
}
