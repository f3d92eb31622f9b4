// Plain-text replacement, the only operation the translator is made of.
//
// Texts are UTF-8. UTF-8 is self-synchronising: a search text that is valid
// UTF-8 can only match where a character starts, so comparing bytes gives
// matches at character boundaries only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace tovaro {

inline constexpr std::size_t kEveryOccurrence = std::numeric_limits<std::size_t>::max();

// Replaces occurrences of `search`, left to right, case-sensitive and
// byte-exact, at most `maxCount` of them. Replaced text is never scanned
// again and matches never overlap. An empty text or search text gives the
// text unchanged.
std::string replaceSubtext(std::string_view text, std::string_view search, std::string_view replacement,
                           std::size_t maxCount = kEveryOccurrence);

using ReplacementPair = std::pair<std::string_view, std::string_view>;

// Applies each (search, replacement) pair in the order given, every
// occurrence, each on the result of the one before.
std::string replacePairs(std::string_view text, std::initializer_list<ReplacementPair> pairs);

}  // namespace tovaro
