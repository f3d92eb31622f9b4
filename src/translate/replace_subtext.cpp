/*
 * Chains replaceSubtext calls, so a later pair also sees text that an earlier one inserted.
 */
#include "translate/replace_subtext.h"

namespace tovaro {

std::string replacePairs(std::string_view text, std::initializer_list<ReplacementPair> pairs) {
  std::string result(text);
  for (const auto& [search, replacement] : pairs) result = replaceSubtext(result, search, replacement);
  return result;
}

}  // namespace tovaro
