/*
 * Passes compiler output through unchanged and adds a hint line after a message about a full-width
 * character. Text may arrive in pieces that split a line, so the start of an unfinished line is
 * remembered until its newline comes, and only then is the line examined.
 */
#include "runner/core/illegal_character_hints.h"

#include <array>

#include "common/core/texts.h"
#include "editor/core/full_width_punctuation.h"

namespace tovaro {
namespace {

// javac's own words, in the Chinese messages of our runs and in English.
constexpr std::array<std::string_view, 2> kMessages = {"非法字符: '\\u", "illegal character: '\\u"};
// A message line is short; a longer line is kept only up to here.
constexpr size_t kMostKept = 1024;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string illegalCharacterHint(std::string_view line) {
  for (std::string_view message : kMessages) {
    size_t at = line.find(message);
    if (at == std::string_view::npos) continue;
    std::string_view digits = line.substr(at + message.size());
    // Needs exactly four digits and the closing quote, so at least five characters must follow the
    // message.
    if (digits.size() < 5 || digits[4] != '\'') return std::string();
    char32_t codePoint = 0;
    for (size_t i = 0; i < 4; ++i) {
      int value = hexValue(digits[i]);
      if (value < 0) return std::string();
      // Each digit shifts the earlier ones by four bits: "ff1b" gives 0xFF1B, the full-width
      // semicolon.
      codePoint = codePoint * 16 + static_cast<char32_t>(value);
    }
    char ascii = asciiForFullWidth(codePoint);
    if (ascii == 0) return std::string();
    std::string mark;
    appendUtf8(mark, codePoint);
    return "提示：'" + mark + "' 是中文（全角）标点，代码里请改用英文的 '" + std::string(1, ascii) + "'。";
  }
  return std::string();
}

std::string IllegalCharacterHints::addHints(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      // Only the remembered copy is limited: with 1000 bytes kept, at most 24 more are added. The
      // output still gets the whole text at once.
      partial_.append(text.substr(start, kMostKept - std::min(kMostKept, partial_.size())));
      out.append(text.substr(start));
      break;
    }
    std::string_view piece = text.substr(start, end - start);
    out.append(text.substr(start, end + 1 - start));
    std::string hint;
    if (partial_.empty()) {
      hint = illegalCharacterHint(piece);
    } else {
      partial_.append(piece.substr(0, kMostKept - std::min(kMostKept, partial_.size())));
      hint = illegalCharacterHint(partial_);
      partial_.clear();
    }
    // Added after the line's own newline, so the hint stands on a line below the message, even
    // when the message's beginning was returned by an earlier call.
    if (!hint.empty()) out += hint + "\n";
    start = end + 1;
  }
  return out;
}

}  // namespace tovaro
