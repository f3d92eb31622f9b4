/*
 * Compiles a pattern into a flat list of nodes, each a byte set or an anchor, and runs it over
 * text by backtracking. A search cuts the range into lines, tries the possible starts in each line
 * from left to right, and matches the node list from there; the first start that succeeds wins.
 * Backtracking results are remembered per node and position for the length of one line's search.
 * Matching works on bytes, so positions are moved out of UTF-8 characters before the search and
 * after a match.
 */
#include "editor/core/line_regex.h"

#include <algorithm>

namespace tovaro {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A byte and, for an ASCII letter, its other case.
void addWithCase(std::bitset<256>& set, unsigned char c) {
  set.set(c);
  if (c >= 'a' && c <= 'z') set.set(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') set.set(c - 'A' + 'a');
}

// The escape after a backslash: a class (\d, \s) adds its bytes and gives
// -1; \n, \r, \t and \f give their control characters; punctuation stands
// for itself, except outside a class the parentheses (tags) and angle
// brackets (word edges), which are not taken, like any other letter.
std::optional<int> escape(std::bitset<256>& set, unsigned char c, bool inClass) {
  switch (c) {
    case 'd':
      for (int d = '0'; d <= '9'; ++d) set.set(d);
      return -1;
    case 's':
      for (unsigned char blank : {' ', '\t', '\n', '\r', '\f', '\v'}) set.set(blank);
      return -1;
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'f':
      return '\f';
    default:
      break;
  }
  if (c == 0 || c >= 0x80 || isAsciiLetter(c) || (c >= '0' && c <= '9')) return std::nullopt;
  if (!inClass && (c == '<' || c == '>' || c == '(' || c == ')')) return std::nullopt;
  return c;
}

// The byte lengths the component gives a UTF-8 lead byte.
int leadWidth(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

bool isTrail(unsigned char c) { return (c & 0xC0) == 0x80; }

// Needs a width of at least 2, since the second byte is read without a check; the caller returns
// before this for width 1.
bool validCharacter(std::string_view text, size_t start, int width) {
  if (start + static_cast<size_t>(width) > text.size()) return false;
  auto at = [&](int k) { return static_cast<unsigned char>(text[start + static_cast<size_t>(k)]); };
  for (int k = 1; k < width; ++k)
    if (!isTrail(at(k))) return false;
  unsigned char lead = at(0);
  unsigned char second = at(1);
  if (lead == 0xE0 && second < 0xA0) return false;  // overlong
  if (lead == 0xED && second > 0x9F) return false;  // surrogate
  if (lead == 0xF0 && second < 0x90) return false;  // overlong
  if (lead == 0xF4 && second > 0x8F) return false;  // past U+10FFFF
  return true;
}

// A position inside a well-formed character moves past it; with
// `lineEnds`, one between CR and LF moves past the LF too.
size_t outsideCharacter(std::string_view text, size_t pos, bool lineEnds = false) {
  if (pos >= text.size()) return text.size();
  if (lineEnds && pos > 0 && text[pos - 1] == '\r' && text[pos] == '\n') return pos + 1;
  if (pos == 0 || !isTrail(static_cast<unsigned char>(text[pos]))) return pos;
  // Walks back over trail bytes to the lead. For a three-byte character at 10 to 12 and pos 12,
  // trail stops at 11, start is 10 and the result is 13. Stray trail bytes that belong to no valid
  // character leave pos as it is.
  size_t trail = pos;
  while (trail > 0 && pos - trail < 4 && isTrail(static_cast<unsigned char>(text[trail - 1]))) --trail;
  size_t start = trail > 0 ? trail - 1 : trail;
  int width = leadWidth(static_cast<unsigned char>(text[start]));
  if (width == 1 || pos - start > static_cast<size_t>(width - 1) || !validCharacter(text, start, width))
    return pos;
  return start + static_cast<size_t>(width);
}

}  // namespace

// "^" and "$" are anchors only as the first and last byte of the pattern; elsewhere they fall
// through to the literal case. Whatever the engine does not take gives nullopt, so a pattern is
// never compiled with a changed meaning.
std::optional<LineRegex> LineRegex::compile(std::string_view pattern) {
  LineRegex regex;
  for (size_t i = 0; i < pattern.size(); ++i) {
    auto c = static_cast<unsigned char>(pattern[i]);
    Node node;
    if (c == '^' && i == 0) {
      regex.anchoredAtStart_ = true;
      node.op = Op::LineStart;
    } else if (c == '$' && i + 1 == pattern.size()) {
      regex.anchoredAtEnd_ = true;
      node.op = Op::LineEnd;
    } else if (c == '.') {
      node.op = Op::Any;
    } else if (c == '*' || c == '+') {
      if (regex.nodes_.empty()) return std::nullopt;
      Node& last = regex.nodes_.back();
      if (last.repeat || last.op == Op::LineStart || last.op == Op::LineEnd) return std::nullopt;
      if (i + 1 < pattern.size() && pattern[i + 1] == '?') return std::nullopt;  // lazy
      if (c == '*') {
        last.repeat = true;
      } else {
        // "x+" becomes x followed by x*, so "ab+" gives the nodes a, b, b*. The node is copied
        // before push_back, which may move the vector's storage and leave `last` dangling.
        Node again = last;
        again.repeat = true;
        regex.nodes_.push_back(again);
      }
      continue;
    } else if (c == '?') {
      return std::nullopt;
    } else if (c == '\\') {
      if (++i >= pattern.size()) return std::nullopt;
      std::optional<int> e = escape(node.set, static_cast<unsigned char>(pattern[i]), false);
      if (!e) return std::nullopt;
      node.op = *e < 0 ? Op::Set : Op::Char;
      if (*e >= 0) node.set.set(static_cast<unsigned char>(*e));
    } else if (c == '[') {
      node.op = Op::Set;
      bool negated = i + 1 < pattern.size() && pattern[i + 1] == '^';
      if (negated) ++i;
      int previous = 0;  // the last single byte added; -1 after a class such as \d
      size_t j = i + 1;
      auto at = [&](size_t k) { return k < pattern.size() ? static_cast<unsigned char>(pattern[k]) : 0; };
      // A '-' or ']' directly after the opening bracket, or after its '^', is a literal member, so
      // the loop below must not see it as a range or the end.
      if (at(j) == '-' || at(j) == ']') {
        previous = at(j);
        node.set.set(at(j++));
      }
      while (j < pattern.size() && at(j) != ']') {
        unsigned char b = at(j);
        if (b == '-') {
          if (previous < 0) {
            previous = '-';
            node.set.set('-');
          } else if (at(j + 1) == ']') {
            previous = '-';
            node.set.set('-');
          } else if (j + 1 < pattern.size()) {
            // The low end was added when it was read, so the range starts one past it: in "[a-c]"
            // previous is 97, low 98 and high 99, which adds b and c in both cases.
            int low = previous + 1;
            int high = at(++j);
            if (high == '\\') {
              if (j + 1 >= pattern.size()) return std::nullopt;
              std::optional<int> e = escape(node.set, at(++j), true);
              if (!e || *e < 0) return std::nullopt;
              high = *e;
              node.set.set(static_cast<unsigned char>(high));
            }
            // Refuses reversed ranges such as "[c-a]" (100 > 98) but lets "[a-a]" through (98 > 98
            // is false), where the loop then adds nothing.
            if (low > high + 1) return std::nullopt;
            for (int r = low; r <= high; ++r) addWithCase(node.set, static_cast<unsigned char>(r));
            previous = high;
          } else {
            return std::nullopt;
          }
        } else if (b == '\\' && j + 1 < pattern.size()) {
          std::optional<int> e = escape(node.set, at(++j), true);
          if (!e) return std::nullopt;
          if (*e >= 0) node.set.set(static_cast<unsigned char>(*e));
          previous = *e;
        } else {
          previous = b;
          addWithCase(node.set, b);
        }
        ++j;
      }
      if (j >= pattern.size()) return std::nullopt;  // no closing bracket
      // Flipped only after the whole class is read, so that ranges, escapes and other-case letters
      // are all excluded; bytes from 0x80 up then match too.
      if (negated) node.set.flip();
      i = j;
    } else {
      node.op = Op::Char;
      addWithCase(node.set, c);
    }
    regex.nodes_.push_back(node);
  }
  if (regex.nodes_.empty()) return std::nullopt;
  return regex;
}

// Walks the nodes in a loop and recurses only at a repeated node, to try the rest of the pattern
// after each possible run length. With "a*ab" on "aaab" the run reaches 3, where the rest fails;
// one byte less, at 2, the rest matches and the end is 4.
size_t LineRegex::match(std::string_view text, size_t at, size_t node, size_t lineFrom, size_t lineEnd,
                        Memo& memo) const {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  for (; node < nodes_.size(); ++node) {
    const Node& n = nodes_[node];
    if (n.repeat) {
      size_t first = at;
      if (n.op == Op::Any)
        at = std::max(at, lineEnd);
      else
        while (at < lineEnd && n.set.test(byte(at))) ++at;
      // Greedy: the longest run first, then one byte less at a time.
      for (size_t back = at;; --back) {
        size_t end = kNone;
        // One row per node and one column per position, counted from the line's search start. A
        // repeat in last place asks for the row past the last node, which is why the table has
        // nodes_.size() + 1 rows.
        size_t slot =
            back - memo.lineFrom < memo.span ? (node + 1) * memo.span + (back - memo.lineFrom) : kNone;
        // Within one search the result depends on node and position alone, so it can be reused;
        // failures are kept as well, as kNone.
        if (slot != kNone && memo.ends[slot].search == memo.search) {
          end = memo.ends[slot].end;
        } else {
          end = match(text, back, node + 1, lineFrom, lineEnd, memo);
          if (slot != kNone) memo.ends[slot] = {memo.search, end};
        }
        if (end != kNone) return end;
        if (back == first) return kNone;
      }
    }
    switch (n.op) {
      case Op::Char:
      case Op::Set:
        if (at >= lineEnd || !n.set.test(byte(at))) return kNone;
        ++at;
        break;
      case Op::Any:
        if (at++ >= lineEnd) return kNone;
        break;
      case Op::LineStart:
        if (at != lineFrom) return kNone;
        break;
      case Op::LineEnd:
        if (at < lineEnd) return kNone;
        break;
    }
  }
  return at;
}

// The memo is kept per thread to reuse its storage. Raising the search number makes every older
// entry stale at once, even though the row length differs from line to line, so the table need not
// be cleared.
std::optional<LineRegex::Found> LineRegex::findInLine(std::string_view text, size_t from, size_t end) const {
  const Node& first = nodes_.front();
  thread_local Memo memo;
  memo.lineFrom = from;
  memo.span = std::max(from, end) - from + 1;
  if (++memo.search == 0) {  // wrapped: no entry may look current
    memo.ends.assign(memo.ends.size(), Memo::Entry{});
    memo.search = 1;
  }
  // Grown here and never during match; new entries carry search number 0, which no running search
  // has.
  if (memo.ends.size() < (nodes_.size() + 1) * memo.span) memo.ends.resize((nodes_.size() + 1) * memo.span);
  if (first.op == Op::LineStart) {
    size_t e = match(text, from, 0, from, end, memo);
    if (e != kNone) return Found{from, e};
    return std::nullopt;
  }
  if (first.op == Op::LineEnd) {
    if (nodes_.size() == 1) return Found{end, end};
    return std::nullopt;
  }
  // Stops before `end`, so a pattern that can match nothing, such as "x*", finds nothing in an
  // empty line, yet gives an empty match at the start of "abc".
  for (size_t at = from; at < end; ++at) {
    // A cheap test of the first byte. It must not apply to a repeated node, which may match zero
    // bytes, nor to Any, whose set is empty.
    if (!first.repeat && first.op != Op::Any && !first.set.test(static_cast<unsigned char>(text[at])))
      continue;
    size_t e = match(text, at, 0, from, end, memo);
    if (e != kNone) return Found{at, e};
  }
  return std::nullopt;
}

std::optional<LineRegex::Found> LineRegex::find(std::string_view text, size_t from, size_t to) const {
  size_t size = text.size();
  if (from > to || to > size) return std::nullopt;
  // The component moves the ends of the range out of characters and line ends.
  from = outsideCharacter(text, from, true);
  to = outsideCharacter(text, to, true);
  auto isEnd = [&](size_t k) { return text[k] == '\n' || text[k] == '\r'; };
  // The line that holds `from` (the LF of a CR LF belongs to the line it ends).
  size_t lineStart = from;
  if (lineStart < size && lineStart > 0 && text[lineStart] == '\n' && text[lineStart - 1] == '\r')
    --lineStart;
  while (lineStart > 0 && !isEnd(lineStart - 1)) --lineStart;
  for (bool firstLine = true;; firstLine = false) {
    size_t lineEnd = lineStart;
    while (lineEnd < size && !isEnd(lineEnd)) ++lineEnd;
    size_t next = lineEnd;
    if (next < size) next += (text[next] == '\r' && next + 1 < size && text[next + 1] == '\n') ? 2 : 1;
    // When `to` equals `next`, the following line is still visited with an empty range: in
    // "ab\ncd" with to = 3, "^" can match at 3.
    bool lastLine = to < next || lineEnd == size;  // the line that holds `to`
    size_t searchFrom = lineStart;
    size_t searchEnd = lineEnd;
    bool skip = false;
    if (firstLine) {
      // match compares "^" with the start of the searched part, not of the line, so a search that
      // begins inside a line has to be skipped here; the same goes for "$" and `to` below.
      skip = from != lineStart && anchoredAtStart_;
      searchFrom = from;
    }
    if (lastLine) {
      skip = skip || (to != lineEnd && anchoredAtEnd_);
      searchEnd = to;
    }
    if (!skip) {
      if (std::optional<Found> found = findInLine(text, searchFrom, searchEnd)) {
        // A byte-wise match can end inside a character: "." on a three-byte character at 0 ends at
        // 1, which becomes 3.
        found->end = outsideCharacter(text, found->end);
        return found;
      }
    }
    if (lastLine) return std::nullopt;
    lineStart = next;
  }
}

}  // namespace tovaro
