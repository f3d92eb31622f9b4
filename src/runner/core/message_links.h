// Compiler messages as links: a line of the output pane that begins with
// "FILE:LINE:", where FILE names a ".java" or ".tq" file, points at that
// file's line. A stack trace line points at a line of a file it names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovaro {

struct MessageLink {
  std::string file;
  int line = 0;  // 1-based
  bool operator==(const MessageLink&) const = default;
};

// The link of one line of output (without its line end); nullopt when the
// line is no compiler message.
std::optional<MessageLink> parseMessageLink(std::string_view line);

// A line of a running program's stack trace, "\tat pkg.Class.method(Name.java:12)":
// the file's name alone (a trace names no folder) and its line; nullopt for
// any other line.
std::optional<MessageLink> parseStackTraceLink(std::string_view line);

}  // namespace tovaro
