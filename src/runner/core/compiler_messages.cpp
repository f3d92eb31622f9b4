/*
 * Finds the error count and the first message's line in compiler output, either in a whole text or
 * piece by piece. The piecewise scanner runs two counters, one for the error word and one for
 * "java:", and each carries over a short tail so that a match split between pieces is still found.
 * After the first "java:" the remaining bytes go to a small state machine that reads the number up
 * to the next colon.
 */
#include "runner/core/compiler_messages.h"

#include <climits>

namespace tovaro {
int64_t countOccurrences(std::string_view text, std::string_view search, bool caseSensitive) {
  if (text.empty() || search.empty()) return 0;
  std::string haystack = caseSensitive ? std::string(text) : asciiLowered(text);
  std::string needle = caseSensitive ? std::string(search) : asciiLowered(search);
  int64_t count = 0;
  // The search resumes after the whole match, so "aa" is counted twice in "aaaa", not three times.
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size()))
    ++count;
  return count;
}

std::string textBetween(std::string_view text, std::string startMarker, std::string endMarker,
                        int64_t startPosition, bool caseSensitive) {
  startMarker = replaceSubtext(startMarker, "#引号", "\"");
  endMarker = replaceSubtext(endMarker, "#引号", "\"");
  std::string haystack = caseSensitive ? std::string(text) : asciiLowered(text);
  if (!caseSensitive) {
    startMarker = asciiLowered(startMarker);
    endMarker = asciiLowered(endMarker);
  }
  // Turns the 1-based position into an offset: 5 becomes 4, while 1, 0 and negative values all
  // become 0.
  size_t from = startPosition <= 0 ? 0 : static_cast<size_t>(startPosition - 1);
  if (from > haystack.size()) return {};
  size_t start = haystack.find(startMarker, from);
  if (start == std::string::npos) return {};
  start += startMarker.size();
  size_t end = haystack.find(endMarker, start);
  if (end == std::string::npos) return {};
  // Offsets found in the lowered copy are used on the original text, which relies on lowering
  // keeping every byte's position.
  return std::string(text.substr(start, end - start));
}

CompilerScan scanCompilerMessages(std::string_view text) {
  CompilerScan scan;
  scan.errorCount = countOccurrences(text, "错误:", false);
  int number = toInteger(textBetween(text, "java:", ":", 0, false));
  // An editor line is one less than javac's, so "java:12:" gives 11. INT_MIN is passed through
  // because subtracting 1 would overflow.
  scan.firstMessageLine = number == INT_MIN ? INT_MIN : number - 1;
  return scan;
}

size_t CompilerMessageScanner::Counter::feed(std::string_view piece) {
  // `tail` holds fewer bytes than the needle and none of an earlier match, so
  // every match in tail + piece is one the whole-text scan finds as well.
  std::string text = tail + asciiLowered(piece);
  size_t firstEnd = std::string::npos;
  size_t from = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, from)) {
    ++count;
    from = at + needle.size();
    // The tail is shorter than the needle, so a match must end inside `piece` and the subtraction
    // cannot go below zero. With tail "ja" and piece "va:12:", the match ends at 5 in the joined
    // text, which is offset 3 in the piece.
    if (firstEnd == std::string::npos) firstEnd = from - tail.size();
  }
  // Keeps one byte less than the needle at most, and nothing from before `from`, so that bytes of
  // a counted match cannot take part in another.
  size_t keep = std::min(text.size() - from, needle.size() - 1);
  tail = text.substr(text.size() - keep);
  return firstEnd;
}

void CompilerMessageScanner::feed(std::string_view piece) {
  errors_.feed(piece);
  if (numberEnded_) return;
  // Only the first "java:" matters. The piece that completes it is cut just after the match, and
  // later pieces go straight to readNumber.
  if (start_.count == 0) {
    size_t after = start_.feed(piece);
    if (after == std::string::npos) return;
    piece.remove_prefix(after);
  }
  readNumber(piece);
}

void CompilerMessageScanner::readNumber(std::string_view piece) {
  for (char c : piece) {
    if (c == ':') {
      numberEnded_ = true;
      return;
    }
    switch (state_) {
      case NumberState::Blanks:
        if (isCBlank(c)) break;
        if (c == '+' || c == '-') {
          number_.setNegative(c == '-');
          state_ = NumberState::Sign;
          break;
        }
        [[fallthrough]];
      case NumberState::Sign:
      case NumberState::Digits:
        if (c >= '0' && c <= '9') {
          number_.addDigit(c);
          state_ = NumberState::Digits;
        } else {
          state_ = NumberState::Stopped;
        }
        break;
      // The value is settled, but reading goes on to the colon, since the number counts only once
      // that is seen: "12abc:" gives 12.
      case NumberState::Stopped:
        break;
    }
  }
}

CompilerScan CompilerMessageScanner::result() const {
  CompilerScan scan;
  scan.errorCount = errors_.count;
  if (numberEnded_) {
    int number = number_.value();
    scan.firstMessageLine = number == INT_MIN ? INT_MIN : number - 1;
  }
  return scan;
}

}  // namespace tovaro
