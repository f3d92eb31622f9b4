#include "runner/core/message_links.h"

#include <cctype>

#include "common/core/text_utils.h"

namespace tovaro {
std::optional<MessageLink> parseMessageLink(std::string_view line) {
  // The file name may itself hold colons: try every colon that follows a
  // source file's extension.
  for (size_t colon = line.find(':'); colon != std::string_view::npos; colon = line.find(':', colon + 1)) {
    std::string_view file = line.substr(0, colon);
    if (!endsWithIgnoringCase(file, ".java") && !endsWithIgnoringCase(file, ".tq")) continue;
    size_t digits = colon + 1;
    long number = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])) &&
           number < 100000000)
      number = number * 10 + (line[digits++] - '0');
    if (digits == colon + 1 || digits >= line.size() || line[digits] != ':' || number < 1) continue;
    size_t nameStart = file.find_last_of('/') == std::string_view::npos ? 0 : file.find_last_of('/') + 1;
    if (file.substr(nameStart).find_first_not_of(' ') == std::string_view::npos) continue;
    return MessageLink{std::string(file), static_cast<int>(number)};
  }
  return std::nullopt;
}

}  // namespace tovaro
