#include "editor/core/chunk_cut.h"

#include <algorithm>

namespace tovaro {

std::size_t chunkLength(std::string_view rest, std::size_t size) {
  for (std::size_t i = std::max<std::size_t>(size, 1); i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '\r') return i;
    // The LF of a CR LF that began before `i` belongs to that line break.
    if (c == '\n' && rest[i - 1] != '\r') return i;
  }
  return rest.size();
}

std::size_t lineEndOffset(std::string_view text, std::size_t line) {
  std::size_t i = 0;
  for (std::size_t breaks = 0; breaks < line; ++breaks) {
    i = text.find_first_of("\r\n", i);
    if (i == std::string_view::npos) return std::string_view::npos;
    i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
  }
  std::size_t end = text.find_first_of("\r\n", i);
  return end == std::string_view::npos ? text.size() : end;
}

}  // namespace tovaro
