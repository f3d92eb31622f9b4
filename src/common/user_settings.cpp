/*
 * Reads and writes settings through a QSettings object made anew for each access. userSettings
 * finds the file and first lets adoptEarlierSettings fill it; settingValue looks at the
 * environment before the file, and settingFlag reads the outcome as a switch. Storing a value does
 * not touch the environment, so a set variable still hides it.
 */
#include "common/user_settings.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <cstdlib>
#include <filesystem>

#include "common/core/data_folders.h"

namespace tovaro {
namespace {

// "editing/checkAsYouType" -> "TOVARO_SETTING_EDITING_CHECKASYOUTYPE".
QByteArray overrideVariable(const char* key) {
  QByteArray name = QByteArray("TOVARO_SETTING_") + QByteArray(key).toUpper();
  name.replace('/', '_');
  return name;
}

// Earlier versions kept the output pane's width in Qt's own file for the
// program, Tovaro/Tovaro.ini beside our folder. Until settings.ini exists,
// what that file holds is copied over, so the user keeps it.
void adoptEarlierSettings(const std::string& configFolder, const QString& file) {
  // This runs on each access, so the test also keeps old values from overwriting newer ones.
  if (QFileInfo::exists(file)) return;
  auto earlier = std::filesystem::path(configFolder).parent_path() / "Tovaro" / "Tovaro.ini";
  QString earlierFile = QString::fromStdString(earlier.string());
  if (!QFileInfo::exists(earlierFile)) return;
  QSettings from(earlierFile, QSettings::IniFormat);
  QSettings to(file, QSettings::IniFormat);
  for (const QString& key : from.allKeys()) to.setValue(key, from.value(key));
}

}  // namespace

std::unique_ptr<QSettings> userSettings() {
  std::string folder = dataLayout().config;
  QString file = QString::fromStdString(folder + "/settings.ini");
  adoptEarlierSettings(folder, file);
  return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QVariant settingValue(const char* key, const QVariant& fallback) {
  // A variable that is set but empty still counts, and the file is not asked.
  if (const char* forced = std::getenv(overrideVariable(key).constData())) return QString::fromUtf8(forced);
  return userSettings()->value(key, fallback);
}

bool settingFlag(const char* key, bool fallback) {
  // Asked without a fallback, so an invalid value means that nothing is stored.
  QVariant value = settingValue(key);
  if (!value.isValid()) return fallback;
  QString text = value.toString().trimmed().toLower();
  if (text == "1" || text == "true" || text == "on" || text == "yes") return true;
  if (text == "0" || text == "false" || text == "off" || text == "no") return false;
  return fallback;
}

// The temporary QSettings writes its change out when it is destroyed at the end of the statement.
void setSettingValue(const char* key, const QVariant& value) { userSettings()->setValue(key, value); }

}  // namespace tovaro
