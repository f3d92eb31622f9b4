/*
 * Checks the reading of a colour scheme from the smallest piece to the whole. First comes one
 * colour value, then the lookup of one key in INI text, then readColourScheme, which fills a
 * ColourRecord from GBK bytes. A bad value leaves its target alone, so the caller's record
 * supplies the defaults.
 */
#include "editor/core/colour_scheme.h"

#include <gtest/gtest.h>

#include "common/core/texts.h"

using namespace tovaro;

TEST(ColourScheme, ColourValueTakesExactlyThreeParts) {
  struct Case {
    const char* value;
    Colour expected;
  };
  // None of the expected colours equals this one, so a rejected value shows up as an untouched
  // colour.
  const Colour before = rgb(1, 2, 3);
  // Red is the low byte: "0,0,255" gives 0xFF0000. A part counts up to its first non-digit, and an
  // empty or wordy part is 0. Only the low byte stays, so 256 becomes 0 and -1 becomes 255.
  const Case cases[] = {
      {"255,0,0", rgb(255, 0, 0)},
      {"0,0,255", 0xFF0000},
      {"0,0", before},
      {"0,0,255,0", before},
      {"", before},
      {"abc", before},
      {" 10 , 20 ,30", rgb(10, 20, 30)},
      {"0,,255", rgb(0, 0, 255)},
      {"12x,7y,z", rgb(12, 7, 0)},
      {"256,0,0", rgb(0, 0, 0)},
      {"-1,0,0", rgb(255, 0, 0)},
      // Numbers past the limits of int saturate (INT_MAX's low byte is 255, INT_MIN's 0).
      {"99999999999,-2147483648,-99999999999", rgb(255, 0, 0)},
  };
  for (const Case& c : cases) {
    Colour colour = before;
    readColourValue(c.value, colour);
    EXPECT_EQ(colour, c.expected) << '"' << c.value << '"';
  }
}

TEST(ColourScheme, IniValueFollowsPrivateProfileRules) {
  // LF and CRLF are mixed, and the last line has no line end at all.
  const std::string ini =
      "; comment\n[Other]\nkey=other\n[colorbox]\r\n  Key  =  spaced value  \r\nquoted=\"a b\"\r\n"
      "key=second\r\n;key=commented\r\nnoequals\r\n[Last]\nkey=last";
  EXPECT_EQ(iniValue(ini, "ColorBox", "KEY"), "spaced value") << "names ignore case; the first key wins";
  EXPECT_EQ(iniValue(ini, "ColorBox", "quoted"), "a b");
  // A missing key, a missing section and empty text give the same empty string.
  EXPECT_EQ(iniValue(ini, "ColorBox", "missing"), "");
  EXPECT_EQ(iniValue(ini, "Nowhere", "key"), "");
  EXPECT_EQ(iniValue(ini, "Last", "key"), "last");
  EXPECT_EQ(iniValue("", "ColorBox", "key"), "");
}

TEST(ColourScheme, ReadsTheNineteenKeysFromGbk) {
  // Each colour has its own numbers, so two keys swapped in the reader would fail here.
  const std::string file = utf8ToGbk(
      "[ColorBox]\r\n关键字=0,0,255\r\n类型=1,2,3\r\n函数=4,5,6\r\n属性方法=7,8,9\r\n常量=10,11,12\r\n"
      "数字=13,14,15\r\n文本=16,17,18\r\n预处理=19,20,21\r\n注释=22,23,24\r\n背景颜色=25,26,27\r\n"
      "默认颜色=28,29,30\r\n选择背景=31,32,33\r\n选择前景=34,35,36\r\n行号颜色=37,38,39\r\n"
      "行号背景=40,41,42\r\n折叠颜色=43,44,45\r\n光标颜色=46,47,48\r\n字体名称=宋体 Mono\r\n字体大小=14\r\n");
  ColourRecord r;
  readColourScheme(file, r);
  EXPECT_EQ(r.keyword, rgb(0, 0, 255));
  EXPECT_EQ(r.type, rgb(1, 2, 3));
  EXPECT_EQ(r.function, rgb(4, 5, 6));
  EXPECT_EQ(r.propertyMethod, rgb(7, 8, 9));
  EXPECT_EQ(r.constant, rgb(10, 11, 12));
  EXPECT_EQ(r.number, rgb(13, 14, 15));
  EXPECT_EQ(r.text, rgb(16, 17, 18));
  EXPECT_EQ(r.preprocessor, rgb(19, 20, 21));
  EXPECT_EQ(r.comment, rgb(22, 23, 24));
  EXPECT_EQ(r.background, rgb(25, 26, 27));
  EXPECT_EQ(r.defaultColour, rgb(28, 29, 30));
  EXPECT_EQ(r.selectionBack, rgb(31, 32, 33));
  EXPECT_EQ(r.selectionFore, rgb(34, 35, 36));
  EXPECT_EQ(r.lineNumber, rgb(37, 38, 39));
  EXPECT_EQ(r.lineNumberBack, rgb(40, 41, 42));
  EXPECT_EQ(r.fold, rgb(43, 44, 45));
  EXPECT_EQ(r.caret, rgb(46, 47, 48));
  // The name comes back as UTF-8, though the file's bytes are GBK.
  EXPECT_EQ(r.fontName, "宋体 Mono");
  EXPECT_EQ(r.fontSize, 14);
}

TEST(ColourScheme, MissingOrBadValuesKeepTheRecordAsItWas) {
  ColourRecord r;
  readColourScheme(utf8ToGbk("[ColorBox]\r\n关键字=0,0\r\n字体大小=\r\n"), r);
  EXPECT_EQ(r.keyword, 0u);
  EXPECT_EQ(r.fontSize, 0);
  EXPECT_EQ(r.fontName, "");
  readColourScheme("", r);
  EXPECT_EQ(r.background, 0u);
}
