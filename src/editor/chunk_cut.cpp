#include "editor/chunk_cut.h"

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

}  // namespace tovaro
