// The user's switches, in one small INI file: $XDG_CONFIG_HOME/tovaro/settings.ini
// (configPath("settings.ini")). Every feature that can be turned off or
// remembers a preference keeps it here under a key of its own; an
// environment variable named after the key (TOVARO_SETTING_<KEY>, the key's
// letters upper-cased and '/' as '_') overrides the file, for tests and for
// one-off runs. The file of earlier versions ($XDG_CONFIG_HOME/Tovaro/Tovaro.ini)
// is taken over once, when settings.ini does not exist yet.
#pragma once

#include <QSettings>
#include <QVariant>
#include <memory>

namespace tovaro {

namespace setting_keys {
inline constexpr char kOutputPaneWidth[] = "layout/outputPaneWidth";
inline constexpr char kZoom[] = "view/zoom";
inline constexpr char kConvertFullWidthPunctuation[] = "editing/convertFullWidthPunctuation";
inline constexpr char kCheckAsYouType[] = "editing/checkAsYouType";
inline constexpr char kRunSavesFirst[] = "run/saveFirst";
inline constexpr char kReopenLastSession[] = "session/reopenLastFiles";
}  // namespace setting_keys

// The settings file, opened fresh: cheap, and always what is on disk.
std::unique_ptr<QSettings> userSettings();

// The value stored under `key` (the environment override first), else `fallback`.
QVariant settingValue(const char* key, const QVariant& fallback = {});
bool settingFlag(const char* key, bool fallback);
void setSettingValue(const char* key, const QVariant& value);

}  // namespace tovaro
