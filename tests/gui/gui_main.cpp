// Entry point of the GUI test programs: a real QApplication on the offscreen
// platform, then every test. The user's own settings and files are never
// read or written: the XDG config and data folders are private to the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "runner/core/shell_process.h"
#include "support/temp_folder.h"

int main(int argc, char** argv) {
  tovaro::prepareProcessForRuns();  // as the program's main() does
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing_support::TempFolder home;
  ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
