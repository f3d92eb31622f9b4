// The analyse request of the compile server: one source text, checked as a
// compile would check it, with no class file written. Its place in the
// server's protocol is written down in PROTOCOL.md beside the server.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assist/core/typing_check_marks.h"

namespace tovaro {

struct AnalyseRequest {
  std::string fingerprint;        // the setting the server must serve (compile_server_place.h)
  std::string language, country;  // the messages' locale ("zh", "CN")
  // Option and value pairs: -encoding, -sourcepath, -classpath,
  // --module-path, --add-modules (the server takes no others).
  std::vector<std::string> options;
  std::string fileName;  // "Hello.java"
  std::string text;      // UTF-8
  // Further texts of the folder by file name ("Other.java"), seen in place
  // of the source path's files of those names.
  std::vector<std::pair<std::string, std::string>> otherSources;
};

// Bounds both sides keep: a request over them is not sent (and not read).
inline constexpr size_t kAnalyseMaxText = 4u << 20;
inline constexpr size_t kAnalyseMaxOtherSources = 64;
inline constexpr size_t kAnalyseMaxOtherSourcesTotal = 8u << 20;
inline constexpr size_t kAnalyseMaxMarks = 200;

// The options of a check: a run's (javac's `-encoding` and the language
// and country of its -J options), the folder as source and class path, and
// a window program's JavaFX modules.
AnalyseRequest analyseRequestFor(const std::vector<std::string>& javacArguments, const std::string& folder,
                                 const std::string& javaFxFolder);

// The request's bytes; nullopt when it is over the bounds.
std::optional<std::string> encodeAnalyseRequest(const AnalyseRequest& request);

// Reads an answer from the bytes received so far: nullopt while incomplete;
// otherwise whether it was served, and its marks.
struct AnalyseAnswer {
  bool served = false;  // false: not this server's setting, or refused
  std::vector<CheckMark> marks;
};
struct AnalyseAnswerRead {
  bool complete = false;
  bool malformed = false;
  AnalyseAnswer answer;
};
AnalyseAnswerRead readAnalyseAnswer(std::string_view bytes);

}  // namespace tovaro
