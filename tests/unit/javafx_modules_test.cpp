#include "runner/core/javafx_modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tovaro;

namespace {

void makeModules(const fs::path& folder, bool withFxml = true) {
  fs::create_directories(folder);
  for (const char* module : {"javafx.base", "javafx.graphics", "javafx.controls", "javafx.fxml"})
    if (withFxml || std::string(module) != "javafx.fxml")
      std::ofstream(folder / (std::string(module) + ".jar")) << "x";
}

}  // namespace

TEST(JavaFxModules, RunDirectoryCopyFirstThenTheSystem) {
  testing_support::TempFolder root;
  fs::path run = fs::path(root.path()) / "run 目录";
  fs::path system = fs::path(root.path()) / "system";
  fs::path bundled = run / "Match" / "javafx" / "lib";
  fs::create_directories(run);

  // Nothing anywhere, or a system folder that does not exist.
  EXPECT_EQ(findJavaFxModules(run.string(), system.string()), std::nullopt);
  EXPECT_EQ(findJavaFxModules(run.string(), ""), std::nullopt);
  // A folder without one of the modules does not count.
  makeModules(system, false);
  EXPECT_EQ(findJavaFxModules(run.string(), system.string()), std::nullopt);
  makeModules(system);
  EXPECT_EQ(findJavaFxModules(run.string(), system.string()), system.string());
  // The run directory's copy wins.
  makeModules(bundled);
  EXPECT_EQ(findJavaFxModules(run.string(), system.string()), bundled.string());
}
