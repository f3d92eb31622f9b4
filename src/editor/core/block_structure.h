// The dialect's block structure, line by line: which lines open and close
// blocks (block words at the start of a line, braces anywhere outside
// comments and Chinese quotes), and what indentation and fold level a line
// gets from the nesting level above it. Pure text work; the editor side
// reads the lines and writes the results.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tovaro {

// The component's fold-level encoding.
constexpr int kFoldLevelBase = 0x400;
constexpr int kFoldLevelHeaderFlag = 0x2000;
constexpr int kTopLevelHeader = kFoldLevelBase | kFoldLevelHeaderFlag;  // 9216

struct BlockWord {
  std::string_view opening;      // a line beginning with this opens a block (blank included)
  std::string_view closingLine;  // what Enter inserts to close it
  std::string_view closingMark;  // a line beginning with this closes a block
};

struct ClosingWord {
  bool found = false;
  std::string closingLine;
};
// The closing line for a trimmed line that begins with an opening word.
ClosingWord closingWordFor(std::string_view trimmedLine);

// Removes block comments, and // and ' comments that run to the end of the
// text (before a final line feed).
std::string stripComments(std::string_view text);
// Removes text in Chinese double quotes, the quotes included.
std::string stripQuotedText(std::string_view text);
// One editor line (with its line end): tabs deleted, comments and Chinese
// quoted text removed, blanks and ideographic spaces trimmed at both ends.
std::string prepareLine(std::string_view line);

// How marks are counted. Every brace counts in both; block words count
// always when re-indenting a range, and only where the line has no brace of
// that kind when re-indenting an enclosing block.
enum class MarkCounting { WordsAndBraces, WordsWithoutBraces };
// Openings minus closings of a prepared line.
int blockDelta(std::string_view preparedLine, MarkCounting counting);

struct LineLayout {
  int indentation = 0;  // columns; may be negative (the component takes 0)
  int foldLevel = kFoldLevelBase;
  bool lineAboveToBase = false;  // the line above gets fold level kFoldLevelBase
};

// The nesting level while walking down a run of lines; it starts at 0 and
// may go below 0 on unbalanced text.
class NestingLevel {
 public:
  NestingLevel() = default;
  // The level a walk had after a line to which it gave `foldLevel`, the
  // line's block delta being `delta`: where a walk may go on from.
  static NestingLevel after(int foldLevel, int delta);

  // The layout of the next line, whose block delta is `delta`.
  LineLayout apply(int delta, int tabWidth);
  int value() const { return level_; }

 private:
  explicit NestingLevel(int level) : level_(level) {}
  int level_ = 0;
};

}  // namespace tovaro
