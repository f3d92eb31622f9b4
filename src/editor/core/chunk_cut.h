// Where a long text is cut: after its first lines, and where each next chunk
// of its deferred rest ends. Pure text work on UTF-8 bytes.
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

// Where line `line` (0-based) of `text` ends, as the component counts lines
// (a line ends at CR LF, LF or CR): the offset of its line break, or the
// text's length when it is the last line. npos when the text has no line
// `line`.
std::size_t lineEndOffset(std::string_view text, std::size_t line);

}  // namespace tovaro
