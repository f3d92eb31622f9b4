// The output pane's width, remembered between runs in the user's settings
// (QSettings in INI form under the desktop's configuration folder,
// $XDG_CONFIG_HOME/Tovaro/Tovaro.ini here).
#pragma once

#include <optional>

namespace tovaro {

// The width stored last; none when nothing usable was stored.
std::optional<int> rememberedOutputPaneWidth();
void rememberOutputPaneWidth(int width);

}  // namespace tovaro
