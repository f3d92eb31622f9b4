#include "shell/pane_width_setting.h"

#include <QSettings>
#include <memory>

namespace tovaro {
namespace {

const char* const kKey = "layout/outputPaneWidth";

std::unique_ptr<QSettings> userSettings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Tovaro", "Tovaro");
}

}  // namespace

std::optional<int> rememberedOutputPaneWidth() {
  bool ok = false;
  int width = userSettings()->value(kKey).toInt(&ok);
  if (!ok || width < 0) return std::nullopt;
  return width;
}

void rememberOutputPaneWidth(int width) { userSettings()->setValue(kKey, width); }

}  // namespace tovaro
