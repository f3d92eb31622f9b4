// The editor component's regular-expression search (its own small engine,
// as SCI_FINDTEXT runs it without SCFIND_POSIX or SCFIND_MATCHCASE), done
// over the document's bytes. The highlighter's passes search thousands of
// times per text; asking the component each time costs a round trip and a
// walk through its character indexer per byte.
//
// It keeps the component's meaning: the search goes line by line and a match
// never crosses a line end; "^" matches only at a line start and "$" only at
// a line end; "(" is literal; classes are byte-wise, "\d" and "\s" included;
// "x+" and "x*" are greedy and give back one byte at a time; ASCII letters
// match in either case. Patterns with anything else (tags, back references,
// word edges, lazy or optional closures) are not compiled: ask the component.
#pragma once

#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tovaro {

class LineRegex {
 public:
  // nullopt for a pattern outside what this engine takes.
  static std::optional<LineRegex> compile(std::string_view pattern);

  struct Found {
    size_t start = 0;
    size_t end = 0;
  };
  // The first match in [from, to) of `text` (a whole UTF-8 document with
  // CR, LF or CR LF line ends), as the component's search finds it.
  std::optional<Found> find(std::string_view text, size_t from, size_t to) const;

 private:
  enum class Op { Char, Set, Any, LineStart, LineEnd };
  struct Node {
    Op op = Op::Char;
    std::bitset<256> set;  // Char and Set: the bytes that match
    bool repeat = false;   // any number of times, greedily
  };

  // What match gives for a node and position within one line's search,
  // kept because greedy closures try the same rest of the pattern at the
  // same places again for every start inside a run.
  struct Memo {
    size_t lineFrom = 0;
    size_t span = 0;
    unsigned search = 0;  // entries of other searches are stale
    struct Entry {
      unsigned search = 0;
      size_t end = 0;
    };
    std::vector<Entry> ends;  // at node * span + (at - lineFrom)
  };
  // The end of a match of the nodes from `node` at `at`, or npos.
  size_t match(std::string_view text, size_t at, size_t node, size_t lineFrom, size_t lineEnd,
               Memo& memo) const;
  std::optional<Found> findInLine(std::string_view text, size_t from, size_t end) const;

  std::vector<Node> nodes_;
  bool anchoredAtStart_ = false;  // the pattern begins with "^"
  bool anchoredAtEnd_ = false;    // the pattern ends with an unescaped "$"
};

}  // namespace tovaro
