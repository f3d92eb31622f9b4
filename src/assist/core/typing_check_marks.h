// The marks of a check while typing: what the compile server found in the
// text it analysed, placed back onto the document's own lines. A dialect
// document is analysed as its translation, whose lines are the document's
// lines but not its columns; a span found in the Java line is carried back
// to the dialect line it came from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovaro {

struct CheckMark {
  bool error = true;  // else a warning
  int line = 0;       // 0-based
  int start = 0;      // UTF-8 bytes within the line; start == end names a point
  int end = 0;
  std::string message;  // the compiler's own (Chinese) message
  bool operator==(const CheckMark&) const = default;
};

// The lines of `text` without their ends (CR LF, LF or CR each end a line).
std::vector<std::string_view> textLines(std::string_view text);

// The column of `source` whose translated prefix reaches `javaColumn` of
// `java` (the translation of `source` for `className`): the longest prefix
// that translates to no more than `javaColumn` bytes, or with `roundUp` the
// shortest that translates to at least as many. Columns are UTF-8 bytes and
// never split a character. Equal lines map to themselves.
int sourceColumn(std::string_view source, std::string_view java, int javaColumn, std::string_view className,
                 bool roundUp);

// `mark` (found in the translated line `java`) moved onto the dialect line
// `source`.
CheckMark markOnSourceLine(CheckMark mark, std::string_view source, std::string_view java,
                           std::string_view className);

// The span a mark underlines on its line `line`: its own span, or for a
// point the character there (the one before it at the line's end). Empty
// for an empty line.
std::pair<int, int> underlinedSpan(const CheckMark& mark, std::string_view line);

// The dialect words the translator leaves as they are, each with the Java
// word to write instead (UTF-8): the completion dictionary's pairs whose
// dialect word no translation rule changes.
const std::vector<std::pair<std::string, std::string>>& untranslatedWords();

// One short line for an error on a dialect line that holds such a word
// (within the span first, else the first before the span outside a string):
// which Java word to write instead; nullopt when there is none.
std::optional<std::string> untranslatedWordHint(std::string_view line, int start, int end);

// The text of the tip for a mark: "错误: " or "警告: " and the message,
// with the hint line after it when there is one.
std::string checkTipText(const CheckMark& mark, const std::optional<std::string>& hint);

}  // namespace tovaro
