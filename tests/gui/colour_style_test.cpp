// The colour file's values as the real component shows them after start-up.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

#include "common/core/texts.h"
#include "gui_test_support.h"

using namespace testing_support;
using Sci = QsciScintillaBase;

namespace {

// Starts the window with a Color.cr holding `lines` (UTF-8, written as GBK).
class StyledWindow {
 public:
  // The folder is filled and made the run directory before the Window is built, because the
  // colours are checked as start-up leaves them. With withFile false the folder stays empty and
  // lines goes unused.
  explicit StyledWindow(const std::string& lines, bool withFile = true) {
    if (withFile) folder_.write("Color.cr", tovaro::utf8ToGbk("[ColorBox]\r\n" + lines));
    tovaro::setRunDirectory(folder_.path());
    window_ = std::make_unique<Window>();
  }
  long send(unsigned message, unsigned long w = 0) {
    return (*window_).component()->SendScintilla(message, w);
  }
  // The scratch editor (number 2) is a second component on the same host.
  long sendScratch(unsigned message, unsigned long w = 0) {
    for (auto* c : (*window_)->findChildren<Sci*>())
      if (c != (*window_).component()) return c->SendScintilla(message, w);
    // No expected colour is -1, so a missing second component fails the caller's check.
    return -1;
  }
  std::string font(int style) {
    // Scintilla copies the name into this buffer; zero-filling makes the result an empty string
    // when nothing is written.
    char name[128] = {};
    (*window_).component()->SendScintilla(Sci::SCI_STYLEGETFONT, static_cast<unsigned long>(style), name);
    return name;
  }

 private:
  TempFolder folder_;
  // Declared after folder_, so the window is destroyed first, while the folder object still
  // exists.
  std::unique_ptr<Window> window_;
};

constexpr long kBlue = 0xFF0000;  // Windows colour value of 0,0,255

}  // namespace

TEST(ColourStyle, KeywordColourNeedsExactlyThreeParts) {
  struct Case {
    const char* value;
    long expected;
  };
  // Scintilla packs colours as blue, green, red from the high byte down: 12, 34, 56 are 0x0C,
  // 0x22, 0x38 and give 0x38220C, so spaces around the parts are accepted. Two parts, four parts
  // or an empty value give 0.
  const Case cases[] = {{"0,0,255", kBlue}, {"0,0", 0}, {"0,0,255,0", 0}, {"", 0}, {" 12, 34 ,56", 0x38220C}};
  for (const Case& c : cases) {
    StyledWindow window(std::string("关键字=") + c.value + "\r\n");
    EXPECT_EQ(window.send(Sci::SCI_STYLEGETFORE, 27), c.expected) << c.value;
  }
}

TEST(ColourStyle, EveryStyleGetsItsColoursFontAndSize) {
  // Each key has its own red part and no green or blue, except the background. The packed colour
  // then equals that red number, and a value landing on the wrong style shows up as a different
  // number.
  StyledWindow window(
      "关键字=1,0,0\r\n类型=2,0,0\r\n函数=3,0,0\r\n属性方法=4,0,0\r\n常量=5,0,0\r\n数字=6,0,0\r\n"
      "文本=7,0,0\r\n预处理=8,0,0\r\n注释=9,0,0\r\n背景颜色=250,251,252\r\n默认颜色=10,0,0\r\n"
      "行号颜色=11,0,0\r\n行号背景=12,0,0\r\n折叠颜色=13,0,0\r\n光标颜色=14,0,0\r\n"
      "字体名称=Noto Sans Mono CJK SC\r\n字体大小=13\r\n");
  // 250, 251, 252 are 0xFA, 0xFB, 0xFC, packed with blue highest.
  const long background = 0xFCFBFA;
  const std::pair<int, long> fore[] = {{0, 10}, {20, 5}, {21, 7}, {22, 6}, {23, 8}, {24, 9},
                                       {25, 3}, {26, 4}, {27, 1}, {28, 2}, {33, 11}};
  for (auto [style, colour] : fore) {
    EXPECT_EQ(window.send(Sci::SCI_STYLEGETFORE, style), colour) << style;
    EXPECT_EQ(window.send(Sci::SCI_STYLEGETSIZE, style), 13) << style;
    EXPECT_EQ(window.font(style), "Noto Sans Mono CJK SC") << style;
    // Style 33 is Scintilla's line number style; it takes its own background, 12, while the others
    // share the common one.
    EXPECT_EQ(window.send(Sci::SCI_STYLEGETBACK, style), style == 33 ? 12 : background) << style;
  }
  EXPECT_EQ(window.send(Sci::SCI_STYLEGETBACK, 32), background);
  EXPECT_EQ(window.send(Sci::SCI_GETCARETFORE), 14);
  // 65001 is UTF-8: the component holds UTF-8 although the colour file is written as GBK.
  EXPECT_EQ(window.send(Sci::SCI_GETCODEPAGE), 65001);
  EXPECT_EQ(window.send(Sci::SCI_GETEOLMODE), Sci::SC_EOL_CRLF);
  EXPECT_EQ(window.send(Sci::SCI_GETTABWIDTH), 2);
  EXPECT_EQ(window.send(Sci::SCI_GETWRAPMODE), 1);
  // This is RGB 224,227,230, which none of the lines above supplies.
  EXPECT_EQ(window.send(Sci::SCI_GETCARETLINEBACK), 0xE6E3E0);
  EXPECT_EQ(window.send(Sci::SCI_GETMARGINWIDTHN, 0), 50);
  // Bits 25 to 31 are Scintilla's folding markers. The cast keeps the low 32 bits, so a
  // sign-extended result still compares equal.
  EXPECT_EQ(static_cast<std::uint32_t>(window.send(Sci::SCI_GETMARGINMASKN, 2)), 0xFE000000u);
  EXPECT_EQ(window.send(Sci::SCI_GETMOUSEDWELLTIME), 500);
  // Marker 27 (the middle tail) draws a vertical line like marker 29.
  EXPECT_EQ(window.send(Sci::SCI_MARKERSYMBOLDEFINED, 27), Sci::SC_MARK_VLINE);
  EXPECT_EQ(window.send(Sci::SCI_MARKERSYMBOLDEFINED, 29), Sci::SC_MARK_VLINE);
  EXPECT_EQ(window.send(Sci::SCI_MARKERSYMBOLDEFINED, 0), Sci::SC_MARK_ARROW);
  // The scratch editor is styled the same way.
  EXPECT_EQ(window.sendScratch(Sci::SCI_STYLEGETFORE, 27), 1);
}

TEST(ColourStyle, MissingValuesStayZero) {
  // The key is present but its value is empty, which must give size 0 rather than a default size.
  StyledWindow emptySize("字体大小=\r\n");
  for (int style : {0, 20, 24, 28, 32, 33})
    EXPECT_EQ(emptySize.send(Sci::SCI_STYLEGETSIZE, style), 0) << style;

  StyledWindow noFile("", false);
  EXPECT_EQ(noFile.send(Sci::SCI_STYLEGETFORE, 0), 0);
  EXPECT_EQ(noFile.send(Sci::SCI_STYLEGETBACK, 0), 0);
  EXPECT_EQ(noFile.font(0), "");
}

TEST(ColourStyle, ShippedSchemeIsReadableAndItsFontExists) {
  useBuildRunDirectory();
  Window window;
  auto* c = window.component();
  long fore = c->SendScintilla(Sci::SCI_STYLEGETFORE, 0);
  long back = c->SendScintilla(Sci::SCI_STYLEGETBACK, 0);
  // Weights red, green and blue 3:6:1, so the result runs from 0 for black to 2550 for white; the
  // difference asked for below is about two fifths of that range.
  auto luminance = [](long colour) {
    return (colour & 0xFF) * 3 + ((colour >> 8) & 0xFF) * 6 + (colour >> 16 & 0xFF);
  };
  EXPECT_GT(std::abs(luminance(fore) - luminance(back)), 1000) << "text and background differ clearly";
  char name[128] = {};
  c->SendScintilla(Sci::SCI_STYLEGETFONT, 0ul, name);
  QFont font(QString::fromUtf8(name));
  // exactMatch is false when Qt had to substitute another font, so this needs the named font
  // installed on the machine running the test.
  EXPECT_TRUE(QFontInfo(font).exactMatch()) << name;
}
