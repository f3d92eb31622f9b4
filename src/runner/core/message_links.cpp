/*
 * Reads a file name and a line number out of one line of text, with a separate parser for each
 * kind of line. The first scans colons from the left, the second narrows the line down from both
 * ends. Neither looks at the disk, so the file named may not exist.
 */
#include "runner/core/message_links.h"

#include <cctype>

#include "common/core/source_file.h"
#include "common/core/text_utils.h"

namespace tovaro {
std::optional<MessageLink> parseMessageLink(std::string_view line) {
  // The file name may itself hold colons: try every colon that follows a
  // source file's extension.
  for (size_t colon = line.find(':'); colon != std::string_view::npos; colon = line.find(':', colon + 1)) {
    std::string_view file = line.substr(0, colon);
    if (!endsWithIgnoringCase(file, ".java") && !isDialectFile(file)) continue;
    size_t digits = colon + 1;
    long number = 0;
    // The bound keeps the number at 999999999 or less, which fits an int.
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])) &&
           number < 100000000)
      number = number * 10 + (line[digits++] - '0');
    // A failed colon only moves the search on: "a.java:b.java:7: x" fails at the first colon, then
    // gives "a.java:b.java" and 7.
    if (digits == colon + 1 || digits >= line.size() || line[digits] != ':' || number < 1) continue;
    size_t nameStart = file.find_last_of('/') == std::string_view::npos ? 0 : file.find_last_of('/') + 1;
    if (file.substr(nameStart).find_first_not_of(' ') == std::string_view::npos) continue;
    return MessageLink{std::string(file), static_cast<int>(number)};
  }
  return std::nullopt;
}

std::optional<MessageLink> parseStackTraceLink(std::string_view line) {
  size_t start = line.find_first_not_of(" \t");
  size_t end = line.find_last_not_of(" \t\r");
  if (start == std::string_view::npos || end <= start) return std::nullopt;
  line = line.substr(start, end + 1 - start);
  if (!line.starts_with("at ") || !line.ends_with(')')) return std::nullopt;
  size_t open = line.rfind('(');
  if (open == std::string_view::npos) return std::nullopt;
  // The 2 takes off both parentheses: in "at a.B.c(Main.java:12)" the size is 22 and open is 8,
  // leaving 12 characters.
  std::string_view place = line.substr(open + 1, line.size() - open - 2);  // "Name.java:12"
  size_t colon = place.rfind(':');
  // Frames without a line number, such as "(Native Method)", end here.
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view file = place.substr(0, colon);
  std::string_view digits = place.substr(colon + 1);
  if (file.find_first_of("/:") != std::string_view::npos || file.starts_with('.') ||
      (!endsWithIgnoringCase(file, ".java") && !isDialectFile(file)))
    return std::nullopt;
  // Eight digits give at most 99999999, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  int number = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1) return std::nullopt;
  return MessageLink{std::string(file), number};
}

}  // namespace tovaro
