// The commands of tqc, the command-line tool: translate a dialect file, or
// translate (or take a Java file), compile and run it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovaro::tqc {

inline constexpr int kExitBadInput = 1;  // a file, the JDK or the system let us down
inline constexpr int kExitUsage = 2;     // a wrong command line

// Writes "tqc: " and the message as one line on standard error; returns
// `exitCode`.
int fail(int exitCode, const std::string& message);

// Prints the Java text of the source file to standard output as UTF-8, or
// writes it to `outputPath` in the source's encoding (atomically: on failure
// no file is left behind).
int translateCommand(const std::string& sourcePath, const std::optional<std::string>& outputPath);

// Translates a .tq file into a fresh temporary folder (or takes a .java file
// as it is), compiles it with the JDK and runs the class with tqc's standard
// input, output and error and the given arguments. Returns the program's
// exit code, or the compiler's when compiling fails. The temporary folder is
// removed in every case.
int runCommand(const std::string& path, const std::vector<std::string>& programArguments);

}  // namespace tovaro::tqc
