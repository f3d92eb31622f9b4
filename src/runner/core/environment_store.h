// The environment of the build shell (and so of every program of a run): the
// program's own environment with the variables set here replacing or adding
// to it. The program's own environment is never changed: other threads may
// read it at any time, and a run's settings are no business of the IDE's.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tovaro {

// Variables to set in a child's environment, in order; a later one of the
// same name wins.
using EnvironmentOverrides = std::vector<std::pair<std::string, std::string>>;

class EnvironmentStore {
 public:
  // Replaces any earlier value for the runs. False for a name that cannot be
  // a variable's (empty or holding '=').
  bool set(const std::string& name, const std::string& value);
  // The value a run sees: the one set here, else the inherited one, else "".
  std::string get(const std::string& name) const;
  const EnvironmentOverrides& overrides() const { return overrides_; }

 private:
  EnvironmentOverrides overrides_;
};

// The NAME=VALUE entries of a child's environment: `inherited` (a
// null-terminated array such as environ) without the names that
// `overrides` sets, then the overrides.
std::vector<std::string> environmentWith(char* const* inherited, const EnvironmentOverrides& overrides);

}  // namespace tovaro
