// The output pane's width, remembered between runs in the user's settings
// file (common/user_settings.h).
#pragma once

#include <optional>

namespace tovaro {

// The width stored last; none when nothing usable was stored.
std::optional<int> rememberedOutputPaneWidth();
void rememberOutputPaneWidth(int width);

}  // namespace tovaro
