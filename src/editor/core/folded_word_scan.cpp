#include "editor/core/folded_word_scan.h"

#include <algorithm>

#include "common/core/texts.h"

namespace tovaro {
namespace {

unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// Characters below U+2E80 whose folding could give an ASCII letter are the
// Latin, Greek and other cased scripts (ß, ſ, İ, ŉ, ǰ, the Kelvin sign…);
// the ranges here have no case at all.
bool caseless(char32_t c) {
  return (c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F) ||
         (c >= 0x2E80 && !(c >= 0xFB00 && c <= 0xFB4F));
}

}  // namespace

bool foldsOnlyAsciiLetters(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t width = 0;
    char32_t c = decodeUtf8At(text, i, width);
    if (width == 0) return false;
    if (!caseless(c)) return false;
    i += width;
  }
  return true;
}

size_t findAsciiFolded(std::string_view text, std::string_view word, size_t from) {
  if (word.empty() || word.size() > text.size()) return std::string_view::npos;
  auto first = lower(static_cast<unsigned char>(word[0]));
  bool firstIsLetter = first >= 'a' && first <= 'z';
  // The next place of the first byte, found by memchr, in both cases for a
  // letter; each is looked for again only once passed.
  size_t nextLower = from;
  size_t nextUpper = firstIsLetter ? from : std::string_view::npos;
  bool lowerKnown = false;
  bool upperKnown = !firstIsLetter;
  for (size_t at = from; at + word.size() <= text.size(); ++at) {
    if (!lowerKnown || (nextLower != std::string_view::npos && nextLower < at)) {
      nextLower = text.find(static_cast<char>(first), at);
      lowerKnown = true;
    }
    if (!upperKnown || (nextUpper != std::string_view::npos && nextUpper < at)) {
      nextUpper = text.find(static_cast<char>(first - 32), at);
      upperKnown = true;
    }
    at = std::min(nextLower, nextUpper);
    if (at == std::string_view::npos || at + word.size() > text.size()) break;
    size_t k = 1;
    while (k < word.size() &&
           lower(static_cast<unsigned char>(text[at + k])) == lower(static_cast<unsigned char>(word[k])))
      ++k;
    if (k == word.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace tovaro
