// Which typed marks become ASCII, and where in a text code is written.
#include "editor/core/full_width_punctuation.h"

#include <gtest/gtest.h>

#include <string>

using namespace tovaro;

TEST(FullWidthPunctuation, MarksThatStandForAnAsciiCharacter) {
  struct Case {
    const char* mark;
    char ascii;
  };
  const Case cases[] = {
      {"；", ';'},
      {"，", ','},
      {"。", '.'},
      {"（", '('},
      {"）", ')'},
      {"｛", '{'},
      {"｝", '}'},
      {"【", '['},
      {"】", ']'},
      {"［", '['},
      {"］", ']'},
      {"＝", '='},
      {"＋", '+'},
      {"－", '-'},
      {"＊", '*'},
      {"／", '/'},
      {"％", '%'},
      {"＜", '<'},
      {"＞", '>'},
      {"《", '<'},
      {"》", '>'},
      {"！", '!'},
      {"＆", '&'},
      {"｜", '|'},
      {"：", ':'},
      {"？", '?'},
      {"０", '0'},
      {"９", '9'},
      {"Ａ", 'A'},
      {"ｚ", 'z'},
      {"～", '~'},
      // The dialect's own marks, other Chinese text and ASCII stay as they are.
      {"“", 0},
      {"”", 0},
      {"‘", 0},
      {"’", 0},
      {"、", 0},
      {"　", 0},
      {"你", 0},
      {";", 0},
      {"", 0},
      {"；；", 0},
      {"\xEF\xBC", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(asciiForFullWidth(std::string_view(c.mark)), c.ascii) << c.mark;
}

TEST(FullWidthPunctuation, CodeIsWhatLiesOutsideStringsLiteralsAndComments) {
  // '|' marks the place asked about; it is not part of the text.
  struct Case {
    const char* text;
    bool code;
  };
  const Case cases[] = {
      {"int a = 1|", true},
      {"|", true},
      {"s = \"abc|\"", false},
      {"s = \"abc\"|", true},
      {"s = \"a\\\"b|\"", false},  // an escaped quote does not end the string
      {"s = \"a\\\\\"|", true},    // an escaped backslash does
      {"c = '|'", false},
      {"c = ';'|", true},
      {"c = '\\''|", true},
      {"a; // note|", false},
      {"a; // note\r\nb|", true},
      {"/* a\r\n b| */", false},
      {"/* a */ b|", true},
      {"/* \"*/ b|", true},  // a quote inside a comment opens nothing
      {"// \"\r\nb|", true},
      {"\"// not a comment\" b|", true},
      {"\"\"\"\r\n text| \"\"\"", false},
      {"\"\"\"\r\n text \"\"\" b|", true},
      {"\"\" b|", true},           // an empty string
      {"s = \"open\r\nb|", true},  // a string left open ends with its line
      {"系统.输出.打印换行(“你好|”)", false},
      {"系统.输出.打印换行(“你好”)|", true},
      {"“open\r\nb|", true},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    size_t place = text.find('|');
    text.erase(place, 1);
    EXPECT_EQ(isCodePosition(text, place), c.code) << c.text;
  }
}
