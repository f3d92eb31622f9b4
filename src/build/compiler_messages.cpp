/*
 * Counts the error marks in compiler output and finds the line number of the first message, either
 * in a whole text (scanCompilerMessages) or in pieces as they arrive (CompilerMessageScanner).
 * Both fold ASCII case and limit the number through saturate. In the scanner, the piece that
 * completes the start marker hands its rest to readNumber, which keeps its state between pieces
 * until a colon ends the number.
 */
#include "build/compiler_messages.h"

#include <climits>

namespace tovaro {
namespace {

constexpr int64_t kIntLimit = static_cast<int64_t>(INT_MAX) + 1;  // |INT_MIN|

// Changes ASCII letters only, byte for byte, so UTF-8 text stays intact and an offset in a folded
// copy is valid in the original.
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = fold(c);
  return out;
}

std::string replaceQuoteWord(const std::string& marker) {
  const std::string word = "#引号";
  std::string out;
  size_t from = 0;
  for (size_t at = marker.find(word); at != std::string::npos; at = marker.find(word, from)) {
    out.append(marker, from, at - from);
    out += '"';
    from = at + word.size();
  }
  out.append(marker, from, std::string::npos);
  return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int saturate(bool negative, int64_t magnitude) {
  if (negative) return magnitude >= kIntLimit ? INT_MIN : static_cast<int>(-magnitude);
  return magnitude >= kIntLimit - 1 ? INT_MAX : static_cast<int>(magnitude);
}

}  // namespace

int64_t countOccurrences(std::string_view text, std::string_view search, bool caseSensitive) {
  if (text.empty() || search.empty()) return 0;
  std::string haystack = caseSensitive ? std::string(text) : folded(text);
  std::string needle = caseSensitive ? std::string(search) : folded(search);
  int64_t count = 0;
  // The search goes on behind each match, so matches do not overlap: "aa" is found once in "aaa".
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size()))
    ++count;
  return count;
}

std::string textBetween(std::string_view text, std::string startMarker, std::string endMarker,
                        int64_t startPosition, bool caseSensitive) {
  startMarker = replaceQuoteWord(startMarker);
  endMarker = replaceQuoteWord(endMarker);
  std::string haystack = caseSensitive ? std::string(text) : folded(text);
  if (!caseSensitive) {
    startMarker = folded(startMarker);
    endMarker = folded(endMarker);
  }
  // Positions count from 1: 5 gives offset 4, and 0 or less means the start.
  size_t from = startPosition <= 0 ? 0 : static_cast<size_t>(startPosition - 1);
  if (from > haystack.size()) return {};
  size_t start = haystack.find(startMarker, from);
  if (start == std::string::npos) return {};
  start += startMarker.size();
  size_t end = haystack.find(endMarker, start);
  if (end == std::string::npos) return {};
  // Cut from the text as given, not from the folded copy, so its case is kept.
  return std::string(text.substr(start, end - start));
}

int toInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t magnitude = 0;
  // Digits past the limit are skipped: the largest value that can arise is 2147483647 * 10 + 9,
  // far inside int64_t.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (magnitude < kIntLimit) magnitude = magnitude * 10 + (text[i] - '0');
  return saturate(negative, magnitude);
}

CompilerScan scanCompilerMessages(std::string_view text) {
  CompilerScan scan;
  scan.errorCount = countOccurrences(text, "错误:", false);
  int number = toInteger(textBetween(text, "java:", ":", 0, false));
  // "java:12:" gives 11, and a text without a number gives -1. INT_MIN stays as it is because
  // subtracting 1 would overflow.
  scan.firstMessageLine = number == INT_MIN ? INT_MIN : number - 1;
  return scan;
}

size_t CompilerMessageScanner::Counter::feed(std::string_view piece) {
  // `tail` holds fewer bytes than the needle and none of an earlier match, so
  // every match in tail + piece is one the whole-text scan finds as well.
  std::string text = tail + folded(piece);
  size_t firstEnd = std::string::npos;
  size_t from = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, from)) {
    ++count;
    from = at + needle.size();
    // The offset in `piece` behind the first match. With needle "java:", tail "ja" and piece
    // "va:12" it is 5 - 2 = 3. It cannot go below zero, as the tail is shorter than the needle.
    if (firstEnd == std::string::npos) firstEnd = from - tail.size();
  }
  // Keeps just enough to complete a match split between pieces, and nothing up to `from`, so no
  // match is counted twice.
  size_t keep = std::min(text.size() - from, needle.size() - 1);
  tail = text.substr(text.size() - keep);
  return firstEnd;
}

void CompilerMessageScanner::feed(std::string_view piece) {
  // Errors are counted to the end of the output, even after the number is settled.
  errors_.feed(piece);
  if (numberEnded_) return;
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
        if (isBlank(c)) break;
        if (c == '+' || c == '-') {
          negative_ = c == '-';
          state_ = NumberState::Sign;
          break;
        }
        [[fallthrough]];
      case NumberState::Sign:
      case NumberState::Digits:
        if (c >= '0' && c <= '9') {
          if (magnitude_ < kIntLimit) magnitude_ = magnitude_ * 10 + (c - '0');
          state_ = NumberState::Digits;
        } else {
          // What was read so far stands and only the colon is awaited: "12 a3:" gives 12, as in
          // toInteger.
          state_ = NumberState::Stopped;
        }
        break;
      case NumberState::Stopped:
        break;
    }
  }
}

CompilerScan CompilerMessageScanner::result() const {
  CompilerScan scan;
  scan.errorCount = errors_.count;
  // Without its colon the number may still grow with the next piece, so it is not reported yet.
  if (numberEnded_) {
    int number = saturate(negative_, magnitude_);
    scan.firstMessageLine = number == INT_MIN ? INT_MIN : number - 1;
  }
  return scan;
}

}  // namespace tovaro
