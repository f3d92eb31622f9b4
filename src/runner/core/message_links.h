// Compiler messages as links: a line of the output pane that begins with
// "FILE:LINE:", where FILE names a ".java" or ".tq" file, points at that
// file's line.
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

}  // namespace tovaro
