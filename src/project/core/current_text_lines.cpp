/*
 * Copies each line out of the text without its end, then searches those copies by plain byte
 * comparison.
 */
#include "project/core/current_text_lines.h"

#include <algorithm>

namespace tovaro {

std::vector<std::string> currentTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    // For "a\r\nb", lf is 2 and end is 1, giving "a". The lf > start test keeps text[lf - 1]
    // inside the text when it begins with a line feed.
    size_t end = lf > start && text[lf - 1] == '\r' ? lf - 1 : lf;
    lines.emplace_back(text.substr(start, end - start));
    start = lf + 1;
  }
  return lines;
}

int firstLineContaining(const std::vector<std::string>& lines, std::string_view chosen) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(chosen) != std::string::npos) return static_cast<int>(i);
  return -1;
}

}  // namespace tovaro
