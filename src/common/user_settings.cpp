#include "common/user_settings.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>

#include "common/core/data_folders.h"

namespace tovaro {
namespace {

// "editing/checkAsYouType" -> "TOVARO_SETTING_EDITING_CHECKASYOUTYPE".
QByteArray overrideVariable(const char* key) {
  QByteArray name = QByteArray("TOVARO_SETTING_") + QByteArray(key).toUpper();
  name.replace('/', '_');
  return name;
}

}  // namespace

std::unique_ptr<QSettings> userSettings() {
  return std::make_unique<QSettings>(QString::fromStdString(configPath("settings.ini")),
                                     QSettings::IniFormat);
}

QVariant settingValue(const char* key, const QVariant& fallback) {
  if (const char* forced = std::getenv(overrideVariable(key).constData())) return QString::fromUtf8(forced);
  return userSettings()->value(key, fallback);
}

bool settingFlag(const char* key, bool fallback) {
  QVariant value = settingValue(key);
  if (!value.isValid()) return fallback;
  QString text = value.toString().trimmed().toLower();
  if (text == "1" || text == "true" || text == "on" || text == "yes") return true;
  if (text == "0" || text == "false" || text == "off" || text == "no") return false;
  return fallback;
}

void setSettingValue(const char* key, const QVariant& value) { userSettings()->setValue(key, value); }

}  // namespace tovaro
