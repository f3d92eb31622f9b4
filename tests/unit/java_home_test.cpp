#include "common/core/java_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

void makeJdk(const fs::path& home) {
  fs::create_directories(home / "bin");
  std::ofstream(home / "bin" / "javac") << "#!/bin/sh\n";
  fs::permissions(home / "bin" / "javac", fs::perms::owner_all);
}

}  // namespace

TEST(JavaHome, SearchOrder) {
  testing_support::TempFolder temp;
  fs::path root = temp.path();
  fs::path run = root / "run";
  fs::create_directories(run);
  makeJdk(root / "inherited");
  makeJdk(root / "onpath");
  fs::create_directories(root / "links");
  fs::create_symlink(root / "onpath" / "bin" / "javac", root / "links" / "javac");

  std::string links = (root / "links").string();
  // Nothing anywhere.
  EXPECT_FALSE(tovaro::findJavaHome(run.string(), "", "/nonexistent").has_value());
  // The JDK behind a linked javac on the path.
  EXPECT_EQ(tovaro::findJavaHome(run.string(), "", "/nonexistent:" + links), (root / "onpath").string());
  // An inherited JAVA_HOME wins over the path, unless it holds no javac.
  EXPECT_EQ(tovaro::findJavaHome(run.string(), (root / "inherited").string(), links),
            (root / "inherited").string());
  EXPECT_EQ(tovaro::findJavaHome(run.string(), (root / "run").string(), links), (root / "onpath").string());
  // The run directory's Match/k wins over both.
  makeJdk(run / "Match" / "k");
  EXPECT_EQ(tovaro::findJavaHome(run.string(), (root / "inherited").string(), links),
            (run / "Match" / "k").string());
}
