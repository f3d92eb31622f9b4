// The hint line after javac's message about a full-width mark, also when the
// message arrives in pieces, and what it leaves alone.
#include "runner/core/illegal_character_hints.h"

#include <gtest/gtest.h>

#include "runner/core/compiler_messages.h"

using namespace tovaro;

namespace {
const std::string kSemicolonHint = "提示：'；' 是中文（全角）标点，代码里请改用英文的 ';'。";
}

TEST(IllegalCharacterHints, OneLineNamesTheAsciiCharacter) {
  struct Case {
    const char* line;
    std::string hint;
  };
  const Case cases[] = {
      {"/w/A.java:2: 错误: 非法字符: '\\uff1b'", kSemicolonHint},
      {"A.java:3: error: illegal character: '\\uff08'",
       "提示：'（' 是中文（全角）标点，代码里请改用英文的 '('。"},
      {"A.java:3: 错误: 非法字符: '\\u3002'", "提示：'。' 是中文（全角）标点，代码里请改用英文的 '.'。"},
      {"A.java:3: 错误: 非法字符: '\\u201c'", ""},  // “ is the dialect's own
      {"A.java:3: 错误: 非法字符: '\\u00a0'", ""},
      {"A.java:3: 错误: 非法字符: '\\uff1", ""},
      {"A.java:2: 错误: 需要';'", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(illegalCharacterHint(c.line), c.hint) << c.line;
}

TEST(IllegalCharacterHints, TheHintFollowsTheMessageLineHoweverTheOutputIsCut) {
  const std::string output = "A.java:2: 错误: 非法字符: '\\uff1b'\n  int a = 1；\n           ^\n1 个错误\n";
  const std::string expected =
      "A.java:2: 错误: 非法字符: '\\uff1b'\n" + kSemicolonHint + "\n  int a = 1；\n           ^\n1 个错误\n";
  for (size_t cut : {size_t{0}, size_t{10}, output.find('\n'), output.find('\n') + 1, output.size() - 1}) {
    IllegalCharacterHints hints;
    std::string shown = hints.addHints(output.substr(0, cut));
    shown += hints.addHints(output.substr(cut));
    EXPECT_EQ(shown, expected) << cut;
    // The error count and the first message's line are those of the output.
    EXPECT_EQ(scanCompilerMessages(shown), scanCompilerMessages(output)) << cut;
  }
}
