#include "editor/core/chunk_cut.h"

#include <gtest/gtest.h>

#include <string>

using tovaro::chunkLength;

TEST(ChunkCut, EndsBeforeTheFirstLineBreakAtOrAfterTheSize) {
  struct Case {
    std::string rest;
    size_t size;
    size_t expected;
  };
  const Case cases[] = {
      // The rest of a split text begins with a line break; the chunk keeps it.
      {"\r\nab\r\ncd\r\nef", 3, 4}, {"\r\nab\r\ncd\r\nef", 4, 4},  // a CR right at the size
      {"\r\nab\r\ncd\r\nef", 5, 8},  // the size on the LF of a CR LF: never cut in two
      {"\r\nab\r\ncd\r\nef", 6, 8}, {"\nab\ncd\nef", 3, 3},  // LF alone
      {"\nab\ncd\nef", 4, 6},       {"\rab\rcd", 2, 3},      // CR alone
      {"\r\nab\ncd\r\nef", 5, 7},                            // mixed line ends
      {"\r\nab\r\ncd", 1, 4},  // the leading line break never makes an empty chunk
      {"\r\nab\r\ncd", 0, 4},       {"\r\nab\r\ncd", 8, 8},  // no line break after the size: all of it
      {"\r\nab\r\ncd", 100, 8},     {"", 5, 0},
  };
  for (const Case& c : cases) {
    size_t length = chunkLength(c.rest, c.size);
    EXPECT_EQ(length, c.expected) << "size " << c.size << " in " << testing::PrintToString(c.rest);
    // The leftover begins with a whole line break or is empty.
    std::string leftover = c.rest.substr(length);
    EXPECT_TRUE(leftover.empty() || leftover[0] == '\r' || leftover[0] == '\n') << leftover;
    if (length > 0 && length < c.rest.size()) {
      EXPECT_NE(c.rest[length - 1], '\r') << "CR LF cut in two";
    }
  }
}

TEST(ChunkCut, LineEndsAsTheComponentCountsThem) {
  struct Case {
    std::string text;
    size_t line;
    size_t expected;
  };
  const size_t none = std::string::npos;
  const Case cases[] = {
      {"a\r\nb\r\nc", 1, 4},
      {"a\nb\nc", 1, 3},
      {"a\rb\rc", 1, 3},
      {"a\r\nb\nc\rd", 3, 8},
      {"a\r\nb\r\nc", 2, 7},
      {"a\r\nb\r\n", 2, 6},
      {"a\r\nb\r\nc", 3, none},
      {"a\r\nb", 0, 1},
      {"", 0, 0},
      {"", 1, none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tovaro::lineEndOffset(c.text, c.line), c.expected)
        << "line " << c.line << " of " << testing::PrintToString(c.text);
}
