// Plain-text replacement, the only operation the translator is made of
// (`replaceSubtext` itself lives in common/text_utils.h).
//
// Texts are UTF-8. UTF-8 is self-synchronising: a search text that is valid
// UTF-8 can only match where a character starts, so comparing bytes gives
// matches at character boundaries only.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "common/core/text_utils.h"

namespace tovaro {

using ReplacementPair = std::pair<std::string_view, std::string_view>;

// Applies each (search, replacement) pair in the order given, every
// occurrence, each on the result of the one before.
std::string replacePairs(std::string_view text, std::initializer_list<ReplacementPair> pairs);

}  // namespace tovaro
