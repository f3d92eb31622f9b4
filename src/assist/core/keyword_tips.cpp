/*
 * Loads tip files into one text and searches it line by line for a bracketed word, then formats
 * the line found as a call tip. The texts stay GBK throughout, so the search steps by character
 * rather than by byte.
 */
#include "assist/core/keyword_tips.h"

#include "common/core/source_file.h"
#include "common/core/text_utils.h"
#include "common/core/texts.h"
#include "project/core/folder_listing.h"

namespace tovaro {
namespace {

// Whether `pattern` stands in `line` at `at`, a character boundary. Only
// bytes that are characters of their own are compared without case; the
// bytes of two-byte characters compare exactly.
bool matchesAt(std::string_view line, size_t at, std::string_view pattern) {
  // `at` is within the line, so the subtraction cannot wrap. This check also keeps the reads below
  // inside the line.
  if (line.size() - at < pattern.size()) return false;
  for (size_t i = 0; i < pattern.size();) {
    auto c = static_cast<unsigned char>(pattern[i]);
    if (c >= 0x80) {
      // Trail bytes can equal ASCII letters: the same lead with trail 0x41 or 0x61 is two
      // different characters, which ignoring case would confuse.
      if (i + 1 >= pattern.size() || line.compare(at + i, 2, pattern.substr(i, 2)) != 0) return false;
      i += 2;
    } else {
      if (asciiLower(line[at + i]) != asciiLower(pattern[i])) return false;
      ++i;
    }
  }
  return true;
}

// The pattern carries both brackets, so "[if]" is not found in "[ifx]".
bool namesWord(std::string_view line, std::string_view bracketed) {
  for (size_t i = 0; i < line.size(); i += static_cast<unsigned char>(line[i]) >= 0x80 ? 2 : 1)
    if (matchesAt(line, i, bracketed)) return true;
  return false;
}

}  // namespace

std::string loadTipFiles(const std::string& folder) {
  std::string text;
  // A file that gives no bytes adds nothing, and the others still load.
  for (const std::string& name : listFiles(folder, "*.tkts"))
    text += readFileBytes(joinPath(folder, name)).value_or(std::string());
  return text;
}

std::optional<std::string> lastTipLine(std::string_view tipText, std::string_view word) {
  if (word.empty()) return std::nullopt;
  // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on "[" + word.
  std::string bracketed;
  bracketed.reserve(word.size() + 2);
  bracketed.append(1, '[').append(word).append(1, ']');
  std::optional<std::string> found;
  size_t start = 0;
  while (start < tipText.size()) {
    size_t end = tipText.find('\n', start);
    if (end == std::string_view::npos) end = tipText.size();
    std::string_view line = tipText.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Each later hit replaces the earlier one, so files later in the listing win. For "if", the
    // lines "[if] a" and "[IF] b" give "[IF] b".
    if (namesWord(line, bracketed)) found = std::string(line);
    start = end + 1;
  }
  return found;
}

// The labels are converted once; `word` and `line` are joined as they are and must already be GBK.
std::string keywordTipText(std::string_view word, std::string_view line) {
  static const std::string keyLabel = utf8ToGbk("关键：");
  static const std::string meaningLabel = utf8ToGbk("释义：");
  return keyLabel + std::string(word) + "\r\n\r\n" + meaningLabel + std::string(line) + "\r\n";
}

}  // namespace tovaro
