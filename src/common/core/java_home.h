// Finding the JDK: the run directory's Match/k when it holds bin/javac, else
// an inherited JAVA_HOME that holds bin/javac, else the JDK behind the javac
// found on the inherited PATH.
#pragma once

#include <optional>
#include <string>

namespace tovaro {

// `runDir`, `javaHomeEnv` and `pathEnv` are passed in so the search is
// testable; empty strings stand for unset variables.
std::optional<std::string> findJavaHome(const std::string& runDir, const std::string& javaHomeEnv,
                                        const std::string& pathEnv);
// The same with the run directory and the process environment.
std::optional<std::string> findJavaHome();

}  // namespace tovaro
