// Entry point of the GUI test programs: a real QApplication on the offscreen
// platform, then every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Settings the program remembers go to a folder of this process's own,
  // never the user's, and never shared with tests running beside it.
  std::string config = (std::filesystem::temp_directory_path() / "tovaro-gui-test-XXXXXX").string();
  if (::mkdtemp(config.data())) ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(config, ignored);
  return result;
}
