#include <cstdlib>

#include "runner/core/environment_store.h"

namespace tovaro {

bool EnvironmentStore::set(const std::string& name, const std::string& value) {
  return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

std::string EnvironmentStore::get(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

}  // namespace tovaro
