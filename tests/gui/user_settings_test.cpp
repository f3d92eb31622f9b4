// The settings file, and the settings of earlier versions taken over.
#include "common/user_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

using testing_support::TempFolder;

namespace {

// Points the XDG config folder at a fresh folder for one test.
class PrivateConfig {
 public:
  PrivateConfig() : saved_(std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "") {
    ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
  }
  ~PrivateConfig() { ::setenv("XDG_CONFIG_HOME", saved_.c_str(), 1); }
  TempFolder folder;

 private:
  std::string saved_;
};

const char kEarlierFile[] = "Tovaro/Tovaro.ini";
const char kFile[] = "tovaro/settings.ini";

}  // namespace

// A user of an earlier version keeps the remembered pane width: the earlier
// file is copied into settings.ini, which is read from then on.
TEST(UserSettings, EarlierSettingsAreTakenOverOnce) {
  PrivateConfig config;
  config.folder.write(kEarlierFile, "[layout]\noutputPaneWidth=321\n");
  EXPECT_EQ(tovaro::settingValue(tovaro::setting_keys::kOutputPaneWidth).toInt(), 321);
  EXPECT_TRUE(std::filesystem::exists(config.folder.file(kFile)));

  // settings.ini is the one file now: a change goes there and stays.
  tovaro::setSettingValue(tovaro::setting_keys::kOutputPaneWidth, 400);
  EXPECT_EQ(tovaro::settingValue(tovaro::setting_keys::kOutputPaneWidth).toInt(), 400);
}

TEST(UserSettings, AnExistingSettingsFileIsNeverOverwrittenByTheEarlierOne) {
  PrivateConfig config;
  config.folder.write(kEarlierFile, "[layout]\noutputPaneWidth=321\n[view]\nzoom=3\n");
  config.folder.write(kFile, "[layout]\noutputPaneWidth=500\n");
  EXPECT_EQ(tovaro::settingValue(tovaro::setting_keys::kOutputPaneWidth).toInt(), 500);
  EXPECT_FALSE(tovaro::settingValue(tovaro::setting_keys::kZoom).isValid());
}
