#include "assist/core/typing_check_marks.h"

#include <algorithm>

#include "assist/core/completion_dictionary.h"
#include "common/core/texts.h"
#include "translate/translate_source.h"

namespace tovaro {
namespace {

// Lines longer than this are not walked prefix by prefix: their marks
// cover the line from its first visible character.
constexpr size_t kLongestMappedLine = 2000;

bool startsCharacter(std::string_view text, size_t at) {
  return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

size_t firstVisible(std::string_view line) {
  size_t at = line.find_first_not_of(" \t");
  return at == std::string_view::npos ? line.size() : at;
}

bool isAscii(const std::string& word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether `at` lies inside a double-quoted string of `line` (an escaped
// quote does not end one).
bool insideString(std::string_view line, size_t at) {
  bool inside = false;
  for (size_t i = 0; i < at && i < line.size(); ++i) {
    if (inside && line[i] == '\\')
      ++i;
    else if (line[i] == '"')
      inside = !inside;
  }
  return inside;
}

}  // namespace

std::vector<std::string_view> textLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

int sourceColumn(std::string_view source, std::string_view java, int javaColumn, std::string_view className,
                 bool roundUp) {
  size_t target = static_cast<size_t>(std::clamp(javaColumn, 0, static_cast<int>(java.size())));
  if (source == java) return static_cast<int>(std::min(target, source.size()));
  if (source.size() > kLongestMappedLine)
    return static_cast<int>(roundUp ? source.size() : firstVisible(source));
  // The rules replace words within a line, so a prefix of the line that
  // ends between words translates to a prefix of the translated line. The
  // cut is the last such prefix not past the column (or the first one
  // reaching it), moved over the bytes both lines share there.
  size_t cut = roundUp ? source.size() : 0, reached = roundUp ? java.size() : 0;
  for (size_t at = 0; at <= source.size(); ++at) {
    if (!startsCharacter(source, at)) continue;
    std::string prefix = translateSource(source.substr(0, at), className);
    if (!java.starts_with(prefix)) continue;
    if (!roundUp && prefix.size() <= target) cut = at, reached = prefix.size();
    if (roundUp && prefix.size() >= target) {
      cut = at, reached = prefix.size();
      break;
    }
  }
  if (!roundUp)
    while (reached < target && cut < source.size() && source[cut] == java[reached]) ++cut, ++reached;
  else
    while (reached > target && cut > 0 && source[cut - 1] == java[reached - 1]) --cut, --reached;
  while (cut > 0 && !startsCharacter(source, cut)) roundUp ? ++cut : --cut;
  return static_cast<int>(cut);
}

CheckMark markOnSourceLine(CheckMark mark, std::string_view source, std::string_view java,
                           std::string_view className) {
  int start = sourceColumn(source, java, mark.start, className, false);
  int end = mark.end == mark.start ? start : sourceColumn(source, java, mark.end, className, true);
  mark.start = start;
  mark.end = std::max(start, end);
  return mark;
}

std::pair<int, int> underlinedSpan(const CheckMark& mark, std::string_view line) {
  int size = static_cast<int>(line.size());
  int start = std::clamp(mark.start, 0, size);
  int end = std::clamp(mark.end, start, size);
  if (end > start || size == 0) return {start, end};
  // A point: the character at it, or the last one at the line's end.
  if (start == size) {
    do --start;
    while (start > 0 && !startsCharacter(line, static_cast<size_t>(start)));
    return {start, size};
  }
  end = start + 1;
  while (end < size && !startsCharacter(line, static_cast<size_t>(end))) ++end;
  return {start, end};
}

const std::vector<std::pair<std::string, std::string>>& untranslatedWords() {
  static const std::vector<std::pair<std::string, std::string>> words = [] {
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::vector<std::string>& dictionary = completionDictionary();
    for (size_t i = 0; i + 1 < dictionary.size(); ++i) {
      std::string dialect = gbkToUtf8(dictionary[i]);
      const std::string& java = dictionary[i + 1];
      if (isAscii(dialect) || !isAscii(java)) continue;
      if (translateSource(dialect, "") == dialect) pairs.emplace_back(dialect, java);
    }
    return pairs;
  }();
  return words;
}

std::optional<std::string> untranslatedWordHint(std::string_view line, int start, int end) {
  size_t from = static_cast<size_t>(std::clamp(start, 0, static_cast<int>(line.size())));
  size_t to = static_cast<size_t>(std::clamp(end, static_cast<int>(from), static_cast<int>(line.size())));
  const std::pair<std::string, std::string>* found = nullptr;
  size_t foundAt = std::string_view::npos;
  for (const auto& pair : untranslatedWords()) {
    // Within the span: that word is the fault.
    size_t at = line.substr(from, to - from).find(pair.first);
    if (at != std::string_view::npos) return "提示：.tq 里不翻译“" + pair.first + "”，请写 " + pair.second;
    // Else the first one before the span, outside a string.
    for (at = line.find(pair.first); at != std::string_view::npos && at < from;
         at = line.find(pair.first, at + 1)) {
      if (insideString(line, at)) continue;
      // The longer word wins where one holds another (计次循环首, 循环判断首).
      if (at < foundAt || (at == foundAt && found && pair.first.size() > found->first.size()))
        found = &pair, foundAt = at;
      break;
    }
  }
  if (!found) return std::nullopt;
  return "提示：.tq 里不翻译“" + found->first + "”，请写 " + found->second;
}

std::string checkTipText(const CheckMark& mark, const std::optional<std::string>& hint) {
  std::string text = (mark.error ? "错误: " : "警告: ") + mark.message;
  if (hint) text += "\n" + *hint;
  return text;
}

}  // namespace tovaro
