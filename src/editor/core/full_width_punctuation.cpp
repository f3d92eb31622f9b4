/*
 * Maps punctuation typed with a Chinese input method to its ASCII key, and decides whether a byte
 * offset lies in code. Full-width forms are converted by subtraction and the other marks looked up
 * in a small table; the UTF-8 overload decodes its text and hands over to the code point one. The
 * position test is a separate one-pass state machine: it starts in code at the beginning of the
 * text and reports the state reached at the offset, so its cost grows with the offset.
 */
#include "editor/core/full_width_punctuation.h"

#include "common/core/texts.h"

namespace tovaro {
namespace {

constexpr char32_t kFullWidthFirst = 0xFF01;  // ！, the form of '!'
constexpr char32_t kFullWidthLast = 0xFF5E;   // ～, the form of '~'
// The full-width block keeps ASCII order, so one difference, 0xFEE0, serves the whole range: ； is
// U+FF1B, and 0xFF1B - 0xFEE0 = 0x3B, which is ';'.
constexpr char32_t kFullWidthOffset = 0xFF01 - 0x21;

// Marks outside the full-width forms that Chinese input methods type for an
// ASCII key.
struct ChineseMark {
  char32_t codePoint;
  char ascii;
};
constexpr ChineseMark kChineseMarks[] = {
    {0x3002, '.'},  // 。
    {0x3010, '['},  // 【
    {0x3011, ']'},  // 】
    {0x300A, '<'},  // 《
    {0x300B, '>'},  // 》
};

enum class Context { Code, LineComment, BlockComment, String, TextBlock, Character, DialectText };

constexpr std::string_view kOpenQuote = "\u201C";   // “
constexpr std::string_view kCloseQuote = "\u201D";  // ”

}  // namespace

char asciiForFullWidth(char32_t codePoint) {
  if (codePoint >= kFullWidthFirst && codePoint <= kFullWidthLast)
    return static_cast<char>(codePoint - kFullWidthOffset);
  for (const ChineseMark& mark : kChineseMarks)
    if (mark.codePoint == codePoint) return mark.ascii;
  return 0;
}

char asciiForFullWidth(std::string_view utf8) {
  if (utf8.empty()) return 0;
  size_t length = 0;
  char32_t codePoint = decodeUtf8At(utf8, 0, length);
  // A text with more after its first character decodes to a length below its size and gives 0.
  return length == utf8.size() ? asciiForFullWidth(codePoint) : 0;
}

bool isCodePosition(std::string_view text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::string_view before = text.substr(0, offset);
  // Sees nothing from the offset on, so a marker cut by it does not count: between the two slashes
  // of // the place is still code.
  auto at = [&](size_t i, std::string_view what) { return before.substr(i, what.size()) == what; };
  Context context = Context::Code;
  for (size_t i = 0; i < before.size(); ++i) {
    char c = before[i];
    switch (context) {
      case Context::Code:
        if (at(i, "//")) {
          context = Context::LineComment;
          ++i;
        } else if (at(i, "/*")) {
          context = Context::BlockComment;
          ++i;
        } else if (at(i, "\"\"\"")) {
          // Three quotes are tested before one; otherwise they would read as an empty string
          // followed by an open one.
          context = Context::TextBlock;
          i += 2;
        } else if (c == '"') {
          context = Context::String;
        } else if (c == '\'') {
          context = Context::Character;
        } else if (at(i, kOpenQuote)) {
          context = Context::DialectText;
          // The loop's own ++i takes the last byte of the mark.
          i += kOpenQuote.size() - 1;
        }
        break;
      case Context::LineComment:
        if (c == '\n') context = Context::Code;
        break;
      case Context::BlockComment:
        if (at(i, "*/")) {
          context = Context::Code;
          ++i;
        }
        break;
      case Context::String:
      case Context::Character:
        if (c == '\\')
          ++i;  // an escape: the next character never ends the literal
        else if (c == '\n' || c == '\r' || c == (context == Context::String ? '"' : '\''))
          context = Context::Code;
        break;
      case Context::TextBlock:
        if (c == '\\') {
          ++i;
        } else if (at(i, "\"\"\"")) {
          context = Context::Code;
          i += 2;
        }
        break;
      case Context::DialectText:
        if (c == '\n' || c == '\r') {
          context = Context::Code;
        } else if (at(i, kCloseQuote)) {
          context = Context::Code;
          i += kCloseQuote.size() - 1;
        }
        break;
    }
  }
  return context == Context::Code;
}

}  // namespace tovaro
