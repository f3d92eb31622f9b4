#include "shell/core/input_method_notice.h"

namespace tovaro {
namespace {

bool namesFcitx(std::string_view value) { return value.find("fcitx") != std::string_view::npos; }

}  // namespace

std::string inputMethodNotice(const InputMethodEnvironment& environment, bool qtHasFcitxContext) {
  if (qtHasFcitxContext) return std::string();
  // A QT_IM_MODULE of its own (ibus, say) is what Qt loads, whatever the rest say.
  if (!environment.qtImModule.empty() && !namesFcitx(environment.qtImModule)) return std::string();
  if (!namesFcitx(environment.qtImModule) && !namesFcitx(environment.xModifiers) &&
      !namesFcitx(environment.gtkImModule))
    return std::string();
  return "输入法：环境里设置的是 fcitx，但 Qt 6 找不到 fcitx 的输入法模块，在这里打不出中文。"
         "请安装 fcitx5-frontend-qt6 后重新启动（或改用 IBus：QT_IM_MODULE=ibus）。";
}

}  // namespace tovaro
