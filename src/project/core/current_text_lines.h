// The lines of the editor's text as the navigator lists them, and the
// searches it runs over them. Qt-free; texts are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovaro {

// Cuts the text at every CR LF and at every LF alone, so line k of the result
// is editor line k for text with those line ends. The line ends are dropped,
// leading whitespace is kept; a final line end adds no empty last line, and
// an empty text has no lines.
std::vector<std::string> currentTextLines(std::string_view text);

// The index of the first line that contains `chosen` exactly; -1 when none
// does.
int firstLineContaining(const std::vector<std::string>& lines, std::string_view chosen);

}  // namespace tovaro
