// Reading compiler messages out of the output pane's text: the number of
// errors ("错误:") and the line of the first message (the number between the
// first "java:" and the next ":"). Texts are UTF-8, so a match always starts
// at a character boundary. Letter case is folded for ASCII letters only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/text_utils.h"

namespace tovaro {

// Non-overlapping occurrences of `search` in `text`, from the beginning;
// 0 when either is empty.
int64_t countOccurrences(std::string_view text, std::string_view search, bool caseSensitive);

// The text between the first `startMarker` found from `startPosition`
// (1-based; 0 or less is the beginning) and the next `endMarker` after it;
// empty when either is missing. "#引号" in a marker stands for '"'.
std::string textBetween(std::string_view text, std::string startMarker, std::string endMarker,
                        int64_t startPosition, bool caseSensitive);

struct CompilerScan {
  int64_t errorCount = 0;     // occurrences of "错误:"
  int firstMessageLine = -1;  // 0-based editor line of the first message; -1 for none
  bool operator==(const CompilerScan&) const = default;
};

// The scan of a whole text.
CompilerScan scanCompilerMessages(std::string_view text);

// The same scan, fed the text piece by piece: after every feed its result
// equals scanCompilerMessages of everything fed since the last reset, while
// it keeps only a few bytes of the text.
class CompilerMessageScanner {
 public:
  void feed(std::string_view piece);
  CompilerScan result() const;
  void reset() { *this = CompilerMessageScanner(); }

 private:
  // Counts non-overlapping occurrences of a needle across pieces.
  struct Counter {
    std::string needle;  // lower-cased
    std::string tail;    // unmatched end of the text that may begin a match
    int64_t count = 0;
    // Feeds `piece`; returns the offset in `piece` just after the first
    // match this call found, or npos.
    size_t feed(std::string_view piece);
  };
  // Reads the number after "java:" up to the next ":".
  enum class NumberState { Blanks, Sign, Digits, Stopped };
  void readNumber(std::string_view piece);

  Counter errors_{"错误:", {}, 0};
  Counter start_{"java:", {}, 0};
  bool numberEnded_ = false;  // the ":" after the first "java:" was seen
  NumberState state_ = NumberState::Blanks;
  SaturatingInt number_;
};

}  // namespace tovaro
