// Chinese typed through fcitx needs fcitx's input-method module for Qt 6;
// without it Qt falls back to plain keys and nothing says why. At start-up
// the window tells the user which package to install.
#pragma once

#include <string>
#include <string_view>

namespace tovaro {

struct InputMethodEnvironment {
  std::string_view qtImModule;   // QT_IM_MODULE
  std::string_view xModifiers;   // XMODIFIERS
  std::string_view gtkImModule;  // GTK_IM_MODULE
};

// The line to show, or "" when nothing is missing: the environment names
// fcitx (and QT_IM_MODULE, when set, names no other input method) while Qt
// has no fcitx input context to load.
std::string inputMethodNotice(const InputMethodEnvironment& environment, bool qtHasFcitxContext);

}  // namespace tovaro
