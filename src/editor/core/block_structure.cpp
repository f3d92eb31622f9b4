#include "editor/core/block_structure.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>

namespace tovaro {
namespace {

// A compiled pattern shared by every call; matching data is per call, so
// the functions stay safe to call from any thread.
class Pattern {
 public:
  Pattern(std::string_view pattern, uint32_t options) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                          &offset, nullptr);
  }
  ~Pattern() { pcre2_code_free(code_); }
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  // The text with every match removed, left to right.
  std::string removeMatches(std::string_view text) const {
    std::string result;
    if (!code_) return std::string(text);
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(code_, nullptr), &pcre2_match_data_free);
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    PCRE2_SIZE from = 0;
    PCRE2_SIZE kept = 0;
    while (from <= text.size()) {
      int rc = pcre2_match(code_, subject, text.size(), from, 0, match.get(), nullptr);
      if (rc < 0) break;
      PCRE2_SIZE* span = pcre2_get_ovector_pointer(match.get());
      result.append(text.substr(kept, span[0] - kept));
      kept = span[1];
      // An empty match cannot happen with these patterns; step on anyway.
      from = span[1] > span[0] ? span[1] : span[1] + 1;
    }
    if (kept < text.size()) result.append(text.substr(kept));
    return result;
  }

 private:
  pcre2_code* code_ = nullptr;
};

constexpr std::array<BlockWord, 9> kBlockWords{{
    {"主类 ", "结束 主类", "结束 "},
    {"过程 ", "结束 过程", "结束 "},
    {"函数 ", "结束 函数", "结束 "},
    {"如果 ", "结束 如果", "结束 "},
    {"判断 ", "结束 判断", "结束 "},
    {"计次循环首 ", "计次循环尾", "计次循环尾"},
    {"判断循环首 ", "判断循环尾", "判断循环尾"},
    {"变量循环首 ", "变量循环尾", "变量循环尾"},
    {"容错处理首 ", "容错处理尾", "容错处理尾"},
}};

constexpr std::string_view kIdeographicSpace = "\u3000";

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool beginsWithOpeningWord(std::string_view line) {
  return std::any_of(kBlockWords.begin(), kBlockWords.end(),
                     [&](const BlockWord& w) { return startsWith(line, w.opening); });
}

bool beginsWithClosingMark(std::string_view line) {
  return std::any_of(kBlockWords.begin(), kBlockWords.end(),
                     [&](const BlockWord& w) { return startsWith(line, w.closingMark); });
}

std::string_view trimBlanks(std::string_view text) {
  for (;;) {
    if (startsWith(text, " "))
      text.remove_prefix(1);
    else if (startsWith(text, kIdeographicSpace))
      text.remove_prefix(kIdeographicSpace.size());
    else
      break;
  }
  for (;;) {
    if (text.ends_with(' '))
      text.remove_suffix(1);
    else if (text.ends_with(kIdeographicSpace))
      text.remove_suffix(kIdeographicSpace.size());
    else
      break;
  }
  return text;
}

}  // namespace

ClosingWord closingWordFor(std::string_view trimmedLine) {
  for (const BlockWord& word : kBlockWords)
    if (startsWith(trimmedLine, word.opening)) return {true, std::string(word.closingLine)};
  return {};
}

std::string stripComments(std::string_view text) {
  // Matched byte by byte: every character of the pattern is ASCII, and in
  // UTF-8 no byte of a longer character is ASCII. `$` matches at the end or
  // before a final line feed (the engine's default).
  static const Pattern pattern(R"((\/\*[^*]*\\*+(?:[^\*][^*]*\\*+)\*\/)|(\/\/([^\n]+)$)|('([^\n]+)$))", 0);
  return pattern.removeMatches(text);
}

std::string stripQuotedText(std::string_view text) {
  // Matched by characters: a byte-wise class would exclude the bytes of ”
  // and so stop at characters that share one of them.
  static const Pattern pattern("“([^”]+)”", PCRE2_UTF | PCRE2_MATCH_INVALID_UTF);
  return pattern.removeMatches(text);
}

std::string prepareLine(std::string_view line) {
  std::string text(line);
  std::erase(text, '\t');
  text = stripQuotedText(stripComments(text));
  return std::string(trimBlanks(text));
}

int blockDelta(std::string_view line, MarkCounting counting) {
  int opens = static_cast<int>(std::count(line.begin(), line.end(), '{'));
  int closes = static_cast<int>(std::count(line.begin(), line.end(), '}'));
  bool words = counting == MarkCounting::WordsAndBraces;
  if ((words || opens == 0) && beginsWithOpeningWord(line)) ++opens;
  if ((words || closes == 0) && beginsWithClosingMark(line)) ++closes;
  return opens - closes;
}

NestingLevel NestingLevel::after(int foldLevel, int delta) {
  int number = foldLevel & 0x0FFF;  // without the header flag
  if (foldLevel & kFoldLevelHeaderFlag)
    // An opening line: numbered level + delta - 1 above the base, or the
    // top-level header of a run that started afresh at 0.
    return NestingLevel(number == kFoldLevelBase ? delta : number - kFoldLevelBase + 1);
  return NestingLevel(number - kFoldLevelBase + delta);
}

LineLayout NestingLevel::apply(int delta, int tabWidth) {
  LineLayout layout;
  layout.indentation = (delta >= 0 ? level_ : level_ - 1) * tabWidth;
  if (delta > 0) {
    if (level_ > 0) {
      layout.foldLevel = kTopLevelHeader + level_ + delta - 1;
      level_ += delta;
    } else {
      // A run that begins below a surplus of closings starts again at 0.
      layout.lineAboveToBase = level_ < 0;
      layout.foldLevel = kTopLevelHeader;
      level_ = delta;
    }
  } else {
    layout.foldLevel = kFoldLevelBase + level_;
    level_ += delta;
  }
  return layout;
}

}  // namespace tovaro
