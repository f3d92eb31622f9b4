// Entry point of the GUI test programs: a real QApplication on the offscreen
// platform, then every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The user's own data and settings (recovery copies, recent files) are
  // never read or written by a test.
  std::string home = (std::filesystem::temp_directory_path() / "tovaro-gui-home-XXXXXX").string();
  if (::mkdtemp(home.data())) {
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}
