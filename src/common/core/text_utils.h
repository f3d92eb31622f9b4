// Small byte-wise text helpers shared by every folder. They use no locale:
// letter case means the ASCII letters A-Z only, so the bytes of a multi-byte
// character are never changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tovaro {

inline constexpr std::size_t kEveryOccurrence = std::numeric_limits<std::size_t>::max();

// Replaces occurrences of `search`, left to right, case-sensitive and
// byte-exact, at most `maxCount` of them. Replaced text is never scanned
// again and matches never overlap. An empty text or search text gives the
// text unchanged.
std::string replaceSubtext(std::string_view text, std::string_view search, std::string_view replacement,
                           std::size_t maxCount = kEveryOccurrence);

// 'A'-'Z' become 'a'-'z'; every other byte stays as it is.
constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string asciiLowered(std::string_view text);

// Comparisons that ignore ASCII letter case. An empty `part` is contained in
// every text. The bytes of a UTF-8 character are never ASCII, so searching
// UTF-8 gives what a search of the same text in GBK gives.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool containsIgnoringCase(std::string_view text, std::string_view part);
bool endsWithIgnoringCase(std::string_view text, std::string_view end);

// The blanks the C library skips before a number: space, \t, \n, \v, \f, \r.
constexpr bool isCBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal int read digit by digit, held at the limits of int: a value past
// them gives INT_MAX or INT_MIN, and "-2147483648" is INT_MIN itself.
class SaturatingInt {
 public:
  void setNegative(bool negative) { negative_ = negative; }
  void addDigit(char digit);  // '0' to '9'
  int value() const;

 private:
  static constexpr std::int64_t kMagnitudeLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  bool negative_ = false;
  std::int64_t magnitude_ = 0;  // stops growing at kMagnitudeLimit
};

// A decimal integer read the way the C library reads one: leading blanks,
// an optional sign, digits up to the first other character; 0 for none.
// Saturates at the limits of int.
int toInteger(std::string_view text);

}  // namespace tovaro
