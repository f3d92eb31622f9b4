// The environment the build shell runs in: JAVA_HOME, a path that finds that
// JDK's tools first and then only the standard system folders, and a UTF-8
// locale, so that Chinese file names, messages and output survive.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runner/core/environment_store.h"

namespace tovaro {

extern const char* const kStandardSystemPath;  // "/usr/local/sbin:…:/bin"

struct JavaEnvironment {
  std::optional<std::string> javaHome;  // nullopt: no JDK found
  // The variables to set, in order.
  std::vector<std::pair<std::string, std::string>> variables;
  // One plain line for the output pane when no JDK was found, else "".
  std::string problem;
};

// The locale name that decides the character type: LC_ALL, else LC_CTYPE,
// else LANG (empty values count as unset).
std::string effectiveLocale(const std::string& lcAll, const std::string& lcCtype, const std::string& lang);
bool namesUtf8(const std::string& locale);

// Pure: what to set, given the JDK found and whether the inherited locale
// is a UTF-8 locale this system has.
JavaEnvironment planJavaEnvironment(const std::optional<std::string>& javaHome, bool inheritedUtf8Locale);

// Finds the JDK (findJavaHome), sets the planned variables in `runs` (the
// environment of the runs; the program's own stays as it is) and returns the
// plan. Call once at start-up, before any run.
JavaEnvironment setUpJavaEnvironment(EnvironmentStore& runs);

}  // namespace tovaro
