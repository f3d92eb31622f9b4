/*
 * Feeds bytes to a Utf8ChunkDecoder in pieces and checks the text that comes out. decode returns
 * what is complete and keeps an unfinished character for the next call, and finish gives out what
 * is still held at the end. Since a decoder carries this state between calls, each input gets a
 * new one.
 */
#include "runner/core/utf8_chunk_decoder.h"

#include <gtest/gtest.h>

#include <string>

using tovaro::Utf8ChunkDecoder;

TEST(Utf8ChunkDecoder, CharactersSplitAtAnyPointStayWhole) {
  const std::string text = "a中文b\xF0\x9F\x98\x80€ 错误:\n";  // 1-, 2-, 3- and 4-byte characters
  // Both bounds include the ends, so empty pieces are tried as well as cuts inside a character.
  for (size_t first = 0; first <= text.size(); ++first)
    for (size_t second = first; second <= text.size(); ++second) {
      Utf8ChunkDecoder decoder;
      std::string out = decoder.decode(text.substr(0, first));
      out += decoder.decode(text.substr(first, second - first));
      out += decoder.decode(text.substr(second));
      out += decoder.finish();
      EXPECT_EQ(out, text) << first << "," << second;
    }
}

TEST(Utf8ChunkDecoder, BadBytesBecomeReplacementsAndZeroBytesGo) {
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    std::string in;
    std::string out;
  };
  // The number of replacements depends on where a sequence fails. E4 B8 is a valid beginning and
  // gives one for both bytes, while A0 cannot follow ED, so those three bytes give one each.
  const Case cases[] = {
      {std::string("a\0b", 3), "ab"},
      {"\xB4\xED\xCE\xF3", R + R + R + R},  // GBK "错误" is not UTF-8
      {"\xC0\xAF", R + R},                  // overlong
      {"\xED\xA0\x80", R + R + R},          // surrogate
      {"\xE4\xB8x", R + "x"},               // broken sequence, then ASCII
      {"\xFF", R},
  };
  for (const auto& c : cases) {
    Utf8ChunkDecoder decoder;
    std::string out = decoder.decode(c.in);
    // Needed for inputs such as the GBK one, whose last byte, F3, could still begin a four-byte
    // character.
    out += decoder.finish();
    EXPECT_EQ(out, c.out);
  }
  // An unfinished character at the very end shows as one replacement.
  Utf8ChunkDecoder decoder;
  EXPECT_EQ(decoder.decode("x\xE4\xB8"), "x");
  EXPECT_EQ(decoder.finish(), R);
}
