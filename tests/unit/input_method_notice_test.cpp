// When the start-up line about fcitx's missing Qt module appears.
#include "shell/core/input_method_notice.h"

#include <gtest/gtest.h>

using namespace tovaro;

TEST(InputMethodNotice, NamesThePackageOnlyWhenFcitxIsAskedForAndQtCannotLoadIt) {
  struct Case {
    InputMethodEnvironment environment;
    bool qtHasFcitx;
    bool notice;
  };
  const Case cases[] = {
      {{"fcitx", "", ""}, false, true},
      {{"", "@im=fcitx", ""}, false, true},
      {{"", "", "fcitx5"}, false, true},
      {{"fcitx5", "@im=fcitx", "fcitx"}, true, false},  // the module is there
      {{"ibus", "@im=fcitx", "fcitx"}, false, false},   // Qt is told to use IBus
      {{"", "@im=ibus", "ibus"}, false, false},
      {{"", "", ""}, false, false},
  };
  for (const Case& c : cases) {
    std::string notice = inputMethodNotice(c.environment, c.qtHasFcitx);
    EXPECT_EQ(!notice.empty(), c.notice) << c.environment.qtImModule << "|" << c.environment.xModifiers;
    if (c.notice) {
      EXPECT_NE(notice.find("fcitx5-frontend-qt6"), std::string::npos);
    }
  }
}
