#include "translate/replace_subtext.h"

namespace tovaro {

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

std::string replacePairs(std::string_view text, std::initializer_list<ReplacementPair> pairs) {
  std::string result(text);
  for (const auto& [search, replacement] : pairs) result = replaceSubtext(result, search, replacement);
  return result;
}

}  // namespace tovaro
