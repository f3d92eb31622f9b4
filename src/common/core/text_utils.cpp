/*
 * Searches, compares and rewrites text byte by byte, and reads decimal integers. The case-blind
 * comparisons share one byte test built on asciiLower, and toInteger scans the text while
 * SaturatingInt does the arithmetic and keeps the limits.
 */
#include "common/core/text_utils.h"

#include <algorithm>

namespace tovaro {

// Copies the stretch before a match, then the replacement, and goes on behind the match: "aaa"
// with "aa" replaced by "b" gives "ba".
std::string replaceSubtext(std::string_view text, std::string_view search, std::string_view replacement,
                           std::size_t maxCount) {
  if (text.empty() || search.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t done = 0;
  std::size_t count = 0;
  while (count < maxCount) {
    std::size_t at = text.find(search, done);
    if (at == std::string_view::npos) break;
    result.append(text, done, at - done);
    result.append(replacement);
    done = at + search.size();
    ++count;
  }
  result.append(text, done);
  return result;
}

std::string asciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = asciiLower(c);
  return lowered;
}

namespace {

bool sameIgnoringCase(char a, char b) { return asciiLower(a) == asciiLower(b); }

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many bytes of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameIgnoringCase);
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
  // std::search would return begin() for an empty part, which equals end() when the text is empty
  // too, hence the separate test.
  return part.empty() ||
         std::search(text.begin(), text.end(), part.begin(), part.end(), sameIgnoringCase) != text.end();
}

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && equalsIgnoringCase(text.substr(text.size() - end.size()), end);
}

void SaturatingInt::addDigit(char digit) {
  // Below the limit, ten times the magnitude plus a digit fits easily in 64 bits; once it is
  // reached, further digits are dropped.
  if (magnitude_ < kMagnitudeLimit) magnitude_ = magnitude_ * 10 + (digit - '0');
}

int SaturatingInt::value() const {
  if (negative_)
    return magnitude_ >= kMagnitudeLimit ? std::numeric_limits<int>::min() : static_cast<int>(-magnitude_);
  return magnitude_ >= kMagnitudeLimit - 1 ? std::numeric_limits<int>::max() : static_cast<int>(magnitude_);
}

int toInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isCBlank(text[i])) ++i;
  SaturatingInt number;
  // At most one sign is taken, so "+-5" stops at the '-' and gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.setNegative(text[i++] == '-');
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) number.addDigit(text[i]);
  return number.value();
}

}  // namespace tovaro
