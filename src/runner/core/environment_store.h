// Sets variables in the program's own environment, so that every process it
// starts afterwards (the build shell) inherits them. Other programs' and the
// user's variables are not touched.
#pragma once

#include <string>

namespace tovaro {

class EnvironmentStore {
 public:
  // Replaces any earlier value. False when the variable cannot be set.
  bool set(const std::string& name, const std::string& value);
  // The current value, or "" when unset.
  std::string get(const std::string& name) const;
};

}  // namespace tovaro
