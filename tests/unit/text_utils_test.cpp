// The shared byte-wise text helpers: replacement, ASCII-only letter case and
// the saturating number reader.
#include "common/core/text_utils.h"

#include <gtest/gtest.h>

#include <climits>

using namespace tovaro;

// The rows cover the reader's rules: leading whitespace is skipped, one sign may follow, and
// reading ends at the first character that is not a digit. Without a digit directly after the sign
// the result is 0, so "- 5" and "+-5" both give 0.
TEST(TextUtils, ToIntegerReadsLikeTheCLibraryAndSaturatesAtTheLimits) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"7", 7},
      {" 12 ", 12},
      {"\t-3x", -3},
      {"\n\v\f\r 8", 8},
      {"+4", 4},
      {"", 0},
      {"abc", 0},
      {"12abc34", 12},
      {"- 5", 0},
      {"+-5", 0},
      // The limits themselves, one past them, and far past them.
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999", INT_MAX},
      {"-2147483647", -INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-99999999999", INT_MIN},
      {"000000000000000000002147483647", INT_MAX},
      {"-000000000000000000002147483648", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(toInteger(c.text), c.value) << c.text;
}

// Both readers must agree. In "21474836470" the first ten digits are exactly INT_MAX, so only the
// last digit goes past the limit.
TEST(TextUtils, SaturatingIntFedDigitByDigitEqualsToInteger) {
  for (const char* text : {"0", "-2147483648", "2147483647", "-2147483649", "21474836470"}) {
    SaturatingInt number;
    std::string_view digits = text;
    if (digits.front() == '-') {
      // The sign is set before the first digit, since the two limits differ: 2147483648 fits only
      // as a negative number.
      number.setNegative(true);
      digits.remove_prefix(1);
    }
    for (char d : digits) number.addDigit(d);
    EXPECT_EQ(number.value(), toInteger(text)) << text;
  }
}

// With "a" replaced by "aa", rescanning the inserted text would find new matches without end. An
// empty search text changes nothing.
TEST(TextUtils, ReplaceSubtextNeverRescansWhatItInserted) {
  EXPECT_EQ(replaceSubtext("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(replaceSubtext("aaaa", "aa", "b"), "bb");  // no overlapping matches
  EXPECT_EQ(replaceSubtext("a.a.a", ".", "", 1), "aa.a");
  EXPECT_EQ(replaceSubtext("abc", "", "x"), "abc");
  EXPECT_EQ(replaceSubtext("", "a", "x"), "");
}

// A text shorter than the suffix, as "va" is, simply does not match.
TEST(TextUtils, LetterCaseIsAsciiOnly) {
  EXPECT_EQ(asciiLowered("Hello.JAVA 主类 ÄÖ"), "hello.java 主类 ÄÖ");
  EXPECT_TRUE(equalsIgnoringCase("ColorBox", "COLORBOX"));
  EXPECT_FALSE(equalsIgnoringCase("ColorBox", "ColorBo"));
  EXPECT_TRUE(endsWithIgnoringCase("/p/A.JaVa", ".java"));
  EXPECT_FALSE(endsWithIgnoringCase("va", ".java"));
  EXPECT_TRUE(containsIgnoringCase("zh_CN.UTF-8", "utf-8"));
  EXPECT_FALSE(containsIgnoringCase("ＵＴＦ", "utf"));  // full-width letters are other characters
}
