// Where the next chunk of a long document's deferred rest ends. Pure text
// work on the rest's UTF-8 bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace tovaro {

// The byte count of the next chunk of `rest`: everything before the first
// line break (CR LF, LF or CR) that starts at byte index `size` or later,
// so the chunk holds at least `size` bytes, ends on a whole line and the
// leftover begins with that line break. A CR LF is never cut in two. Without
// such a line break the chunk is the whole rest. A size below 1 counts as 1.
std::size_t chunkLength(std::string_view rest, std::size_t size);

}  // namespace tovaro
