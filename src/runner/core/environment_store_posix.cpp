/*
 * Keeps the variables set for runs apart from the process's own environment and merges the two
 * into entries for a child. Nothing here writes to the inherited environment; lookups and merging
 * let the overrides go first.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "runner/core/environment_store.h"

namespace tovaro {

bool EnvironmentStore::set(const std::string& name, const std::string& value) {
  if (name.empty() || name.find('=') != std::string::npos) return false;
  // Removing the earlier entry keeps one per name and moves a renewed name to the end.
  std::erase_if(overrides_, [&](const auto& entry) { return entry.first == name; });
  overrides_.emplace_back(name, value);
  return true;
}

std::string EnvironmentStore::get(const std::string& name) const {
  for (auto entry = overrides_.rbegin(); entry != overrides_.rend(); ++entry)
    if (entry->first == name) return entry->second;
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

std::vector<std::string> environmentWith(char* const* inherited, const EnvironmentOverrides& overrides) {
  auto overridden = [&](const char* entry) {
    const char* equals = std::strchr(entry, '=');
    size_t length = equals ? static_cast<size_t>(equals - entry) : std::strlen(entry);
    return std::any_of(overrides.begin(), overrides.end(), [&](const auto& o) {
      // The lengths must agree too, or an override of PATH would also remove an inherited PATHEXT.
      return o.first.size() == length && std::strncmp(entry, o.first.c_str(), length) == 0;
    });
  };
  std::vector<std::string> entries;
  for (char* const* entry = inherited; entry && *entry; ++entry)
    if (!overridden(*entry)) entries.emplace_back(*entry);
  // The list may come from elsewhere than the store and repeat a name: for A=1 then A=2, only
  // "A=2" is added.
  for (size_t i = 0; i < overrides.size(); ++i) {
    // A later override of the same name wins.
    bool later = std::any_of(overrides.begin() + static_cast<long>(i) + 1, overrides.end(),
                             [&](const auto& o) { return o.first == overrides[i].first; });
    if (!later) entries.push_back(overrides[i].first + "=" + overrides[i].second);
  }
  return entries;
}

}  // namespace tovaro
