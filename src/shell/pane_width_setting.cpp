/*
 * Keeps one integer in the user settings and reads back anything but a number of zero or more as
 * no value.
 */
#include "shell/pane_width_setting.h"

#include "common/user_settings.h"

namespace tovaro {

std::optional<int> rememberedOutputPaneWidth() {
  bool ok = false;
  int width = settingValue(setting_keys::kOutputPaneWidth).toInt(&ok);
  if (!ok || width < 0) return std::nullopt;
  return width;
}

void rememberOutputPaneWidth(int width) { setSettingValue(setting_keys::kOutputPaneWidth, width); }

}  // namespace tovaro
