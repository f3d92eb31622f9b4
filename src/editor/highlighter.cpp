#include "editor/highlighter.h"

#include <Qsci/qsciscintillabase.h>

#include <cstring>
#include <map>
#include <optional>
#include <string_view>

#include "editor/core/folded_word_scan.h"
#include "editor/core/highlight_words.h"
#include "editor/core/line_regex.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

enum Style : int {
  kPlain = 0,
  kConstant = 20,
  kString = 21,
  kNumber = 22,
  kPreprocessor = 23,
  kComment = 24,
  kFunction = 25,
  kMember = 26,
  kKeyword = 27,
  kType = 28,
};

constexpr int kRegexp = Sci::SCFIND_REGEXP;
constexpr int kWholeWord = Sci::SCFIND_WHOLEWORD;

// One byte-wise "name" character: not a parenthesis, comma, white space,
// operator, bracket, brace or other punctuation.
#define NAME_CLASS R"([^\(\),\s+\-\/\*\[\]\{\}@#&;:''.\?\!=""])"

struct Match {
  sptr m = 0;
  sptr n = 0;
};

// The component's engine over the document's bytes, one compiled pattern
// each; nullptr for a pattern it does not take.
const LineRegex* byteSearch(std::string_view pattern) {
  static std::map<std::string, std::optional<LineRegex>, std::less<>> compiled;
  auto known = compiled.find(pattern);
  if (known == compiled.end())
    known = compiled.emplace(std::string(pattern), LineRegex::compile(pattern)).first;
  return known->second ? &*known->second : nullptr;
}

// The range is searched and styled through one editor object.
class Passes {
 public:
  Passes(const ScintillaEditor& ed, sptr start, sptr end, HighlightSearch search)
      : ed_(ed), start_(start), end_(end), scan_(search == HighlightSearch::ByteScan) {
    if (!scan_) return;
    // Styling leaves the bytes where they are: the view stays valid for all passes.
    auto* bytes = reinterpret_cast<const char*>(ed.send(Sci::SCI_GETCHARACTERPOINTER));
    if (bytes) bytes_ = std::string_view(bytes, static_cast<size_t>(ed.length()));
    scan_ = bytes != nullptr;
  }

  bool find(std::string_view pattern, sptr from, Match& match, int flags = kRegexp) const {
    if (from > end_) return false;
    const LineRegex* regex = scan_ && flags == kRegexp ? byteSearch(pattern) : nullptr;
    if (regex && from >= 0 && end_ <= static_cast<sptr>(bytes_.size())) {
      std::optional<LineRegex::Found> found =
          regex->find(bytes_, static_cast<size_t>(from), static_cast<size_t>(end_));
      if (!found) return false;
      match.m = static_cast<sptr>(found->start);
      match.n = static_cast<sptr>(found->end);
      return true;
    }
    return ed_.findText(flags, std::string(pattern), from, end_, match.m, match.n);
  }

  int styleAt(sptr position) const { return ed_.styleAt(position); }

  // The single byte before / after a position, as a text; a byte of a longer
  // character is no character of its own and gives the empty text.
  std::string charAt(sptr position) const {
    if (position < 0 || position >= ed_.length()) return std::string();
    auto byte =
        static_cast<unsigned char>(ed_.send(Sci::SCI_GETCHARAT, static_cast<std::uintptr_t>(position)));
    if (byte >= 0x80 || byte == 0) return std::string();
    return std::string(1, static_cast<char>(byte));
  }
  std::string before(const Match& match) const { return charAt(match.m - 1); }
  std::string after(const Match& match) const { return charAt(match.n); }

  sptr lineOf(sptr position) const { return ed_.lineFromPosition(position); }
  bool atLineEnd(sptr position) const { return ed_.lineEndPosition(lineOf(position)) == position; }
  std::string fromIndentation(sptr position, sptr bytes) const {
    sptr at = ed_.lineIndentPosition(lineOf(position));
    return rawText(at, std::min(at + bytes, ed_.length()));
  }
  std::string rawText(sptr from, sptr to) const {
    if (to <= from) return std::string();
    return ed_.textRange(from, to);
  }

  void style(sptr a, sptr b, int style) const {
    ed_.startStyling(a, style);
    ed_.setStyling(style, b - a);
  }
  void resetAndStyle(sptr a, sptr b, int style) const {
    resetStyle(ed_, a, b);
    this->style(a, b, style);
  }

  // A pass: every match of `pattern` in the range, in order; `visit`
  // returns the position the next search starts from.
  template <typename Visit>
  void each(std::string_view pattern, Visit visit) const {
    Match match;
    sptr from = start_;
    while (find(pattern, from, match)) {
      sptr next = visit(match);
      // The component's engine can match nothing; never search the same place twice.
      from = next > from ? next : from + 1;
      if (from >= end_) break;
    }
  }

  const ScintillaEditor& ed_;
  sptr start_;
  sptr end_;
  bool scan_;
  std::string_view bytes_;  // the whole document, when scan_
};

bool isDeclarationLine(const Passes& p, sptr position, bool constantCounts) {
  return startsWithDeclarationWord(p.fromIndentation(position, 9), constantCounts);
}

// Passes 1-7: literals and comments.
void styleLiteralsAndComments(const Passes& p) {
  // 1: a /…/ regular-expression literal.
  p.each(R"([\s,(!]\/[^\n]+\/[\s.,g;i)])", [&](const Match& x) {
    if (p.styleAt(x.m) != kPlain) return x.n;
    resetStyle(p.ed_, x.m + 1, x.n);
    p.style(x.m + 1, x.n - 1, kConstant);
    return x.n - 1;
  });
  // 2: a ' comment up to the next ' or the line end.
  p.each(R"('[^'\n]+)", [&](const Match& x) {
    if (p.styleAt(x.m) != kConstant && p.styleAt(x.n - 1) == kPlain) p.resetAndStyle(x.m, x.n, kComment);
    return x.n;
  });
  // 3: text in Chinese double quotes.
  {
    Match open;
    Match close;
    sptr from = p.start_;
    while (p.find("“", from, open) && p.find("”", open.n, close)) {
      p.resetAndStyle(open.m, close.n, kString);
      from = close.n;
    }
  }
  // 4: text in straight double quotes.
  {
    Match open;
    Match close;
    sptr from = p.start_;
    while (p.find("\"", from, open)) {
      int inside = p.styleAt(open.n);
      if (inside == kConstant || inside == kComment) {
        from = open.n;
        continue;
      }
      if (!p.find("\"", open.n, close)) break;
      int past = p.styleAt(close.n);
      if (past != kConstant && past != kComment) p.resetAndStyle(open.m, close.n, kString);
      from = close.n;
    }
  }
  // 5: a // comment to the end of its line.
  p.each("//", [&](const Match& x) {
    if (p.styleAt(x.m) != kPlain) return x.n;
    sptr lineEnd = p.ed_.lineEndPosition(p.lineOf(x.m));
    p.resetAndStyle(x.m, lineEnd, kComment);
    return lineEnd;
  });
  // 6: an <!-- … --> comment.
  p.each(R"(<\!-[^\>]+->)", [&](const Match& x) {
    if (p.styleAt(x.n - 1) == kPlain) p.resetAndStyle(x.m, x.n, kComment);
    return x.n;
  });
  // 7: a # constant.
  p.each(R"(#[^\),\s+-\/\*\[\{=]+)", [&](const Match& x) {
    if (p.styleAt(x.m) == kPlain) p.style(x.m, x.n, kConstant);
    return x.n;
  });
}

// Passes 8-17: numbers, annotations, names, members and declarations.
void styleNumbersAndNames(const Passes& p) {
  // 8 and 9: numbers standing between separators.
  auto standsAlone = [&](const Match& x) {
    return isSeparator(p.before(x)) && (isSeparator(p.after(x)) || p.atLineEnd(x.n));
  };
  p.each(R"([\d]+\.[\d]+)", [&](const Match& x) {
    if (p.styleAt(x.m) == kPlain && standsAlone(x)) p.style(x.m, x.n, kNumber);
    return x.n;
  });
  p.each(R"([\d]+)", [&](const Match& x) {
    if (p.styleAt(x.n) == kPlain && standsAlone(x)) p.style(x.m, x.n, kNumber);
    return x.n;
  });
  // 10: an @ annotation.
  p.each(R"(@[^\),\s+-\/\*\[\{=:]+)", [&](const Match& x) {
    int s = p.styleAt(x.n);
    if (s != kString && s != kComment) p.resetAndStyle(x.m, x.n, kPreprocessor);
    return x.n;
  });
  // 11: a name and its opening parenthesis.
  p.each(R"([^\d\(\s\.\),=][^\(\s\.\),=]+()", [&](const Match& x) {
    bool startsLine = x.m == p.ed_.positionFromLine(p.lineOf(x.m));
    if (p.styleAt(x.n - 1) != kPlain || !(isSeparator(p.before(x)) || startsLine)) return x.n;
    p.style(x.m, x.n - 1, kFunction);
    return x.n - 1;
  });
  // 12: a member after a dot.
  p.each(R"(\.[^\d])" NAME_CLASS "+", [&](const Match& x) {
    if (p.styleAt(x.m) != kPlain) return x.n;
    std::string next = p.after(x);
    if (next == "-" || next == "(") return x.n;
    std::string head = p.fromIndentation(x.m, 7);
    if (head.starts_with("@") || head.starts_with("import") || head.starts_with("include")) return x.n;
    p.style(x.m + 1, x.n, kMember);
    return x.n;
  });
  // 13: a word and the blanks after it, after "(", "," or a line start.
  p.each(NAME_CLASS R"(+[\s]+)", [&](const Match& x) {
    if (p.styleAt(x.n - 2) != kPlain || p.styleAt(x.n + 1) != kPlain) return x.n;
    std::string b = p.before(x);
    if ((b == "(" || b == "," || b == "\n" || b == "\t") && !isSeparator(p.after(x)))
      p.style(x.m, x.n, kType);
    return x.n;
  });
  // 14: the last word of a declaration line.
  p.each(R"([\s]+[^\d])" NAME_CLASS "+$", [&](const Match& x) {
    if (p.styleAt(x.n - 2) == kPlain && isDeclarationLine(p, x.m, false)) p.style(x.m, x.n, kType);
    return x.n;
  });
  // 15 and 16: the name of a declaration followed by = or a digit.
  for (std::string_view pattern :
       {R"([\s]+[^\d])" NAME_CLASS R"(+[\s]+=)", R"([\s]+[^\d])" NAME_CLASS R"(+[\s]+[0-9])"}) {
    p.each(pattern, [&](const Match& x) {
      if (p.styleAt(x.n - 2) != kPlain || !isDeclarationLine(p, x.m, true)) return x.n;
      p.style(x.m, x.n - 1, kType);
      return x.n - 1;
    });
  }
  // 17: the type after 为 (its three bytes stay unstyled).
  p.each(R"(为\s)" NAME_CLASS "+", [&](const Match& x) {
    if (p.styleAt(x.n - 2) == kPlain) p.style(x.m + 3, x.n, kType);
    return x.n;
  });
}

// Passes 18-23: tags, generic brackets and what stands between them, then
// two kinds of names.
void styleBrackets(const Passes& p) {
  // 18, 19: tags and generic brackets.
  auto notTextOrComment = [&](sptr at) {
    int s = p.styleAt(at);
    return s != kComment && s != kString;
  };
  for (std::string_view pattern :
       {std::string_view("<" NAME_CLASS "+"), std::string_view("</" NAME_CLASS "+>")}) {
    p.each(pattern, [&](const Match& x) {
      if (notTextOrComment(x.m)) p.resetAndStyle(x.m, x.n, kFunction);
      return x.n;
    });
  }
  // 20: what stands between a closing and a later opening bracket is plain.
  p.each(R"(>[^\<]+<)", [&](const Match& x) {
    resetStyle(p.ed_, x.m, x.n);
    return x.n;
  });
  // 21: a lone angle bracket.
  p.each(R"([\<\>])", [&](const Match& x) {
    if (notTextOrComment(x.m)) p.resetAndStyle(x.m, x.n, kFunction);
    return x.n;
  });
  // 22: a lower-case type after a colon.
  p.each(R"(:[a-z\s]+[\s;])", [&](const Match& x) {
    if (p.styleAt(x.m + 3) == kPlain) p.style(x.m + 1, x.n, kType);
    return x.n;
  });
  // 23: a name beginning with "_" at the start of a line, called.
  p.each("^_" NAME_CLASS "+(", [&](const Match& x) {
    if (p.styleAt(x.n - 3) == kFunction && x.m == p.ed_.lineIndentPosition(p.lineOf(x.m)))
      p.style(x.m, x.n - 1, kKeyword);
    return x.n - 1;
  });
}

void runStylePasses(const Passes& p) {
  styleLiteralsAndComments(p);
  styleNumbersAndNames(p);
  styleBrackets(p);
}

}  // namespace

void resetStyle(const ScintillaEditor& ed, sptr start, sptr end) {
  ed.startStyling(start, 31);
  if (end > start) ed.setStyling(kPlain, end - start);
}

namespace {

void styleKeywords(const ScintillaEditor& ed, sptr start, sptr end, HighlightSearch search) {
  // The component's search is case-insensitive and goes through the range
  // character by character for every word. Where a byte scan can tell
  // exactly where a word could match, the search starts there, and a word
  // found nowhere costs no search at all.
  std::string_view range;
  if (search == HighlightSearch::ByteScan && end > start && end <= ed.length()) {
    auto* bytes = reinterpret_cast<const char*>(ed.send(Sci::SCI_GETCHARACTERPOINTER));
    if (bytes) range = std::string_view(bytes + start, static_cast<size_t>(end - start));
    if (!foldsOnlyAsciiLetters(range)) range = std::string_view();
  }
  bool scan = !range.empty();
  for (const std::string& word : highlightKeywords()) {
    sptr from = start;
    sptr m = 0;
    sptr n = 0;
    while (from <= end) {
      if (scan) {
        size_t at = findAsciiFolded(range, word, static_cast<size_t>(from - start));
        if (at == std::string_view::npos) break;
        from = start + static_cast<sptr>(at);
      }
      if (!ed.findText(kWholeWord, word, from, end, m, n) || ed.styleAt(n - 2) != kPlain) break;
      ed.startStyling(m, kKeyword);
      ed.setStyling(kKeyword, n - m);
      from = n;
    }
  }
}

void styleBlockComments(const ScintillaEditor& ed, int style, sptr from, sptr to) {
  // A plain search for "/*" and "*/" is a byte search: read the document's
  // bytes once instead of asking the component for every comment.
  sptr length = ed.length();
  to = std::min(to, length);
  if (from >= to) return;
  auto* bytes = reinterpret_cast<const char*>(ed.send(Sci::SCI_GETCHARACTERPOINTER));
  if (!bytes) return;
  std::string_view text(bytes, static_cast<size_t>(to));
  while (from < to) {
    size_t open = text.find("/*", static_cast<size_t>(from));
    if (open == std::string_view::npos) return;
    size_t close = text.find("*/", open + 2);
    if (close == std::string_view::npos) return;
    sptr a = static_cast<sptr>(open);
    sptr b = static_cast<sptr>(close + 2);
    // The component ignores the styling mask, so a reset before the comment
    // style would change nothing but cost two style-change notifications
    // for every comment of the document on every call.
    ed.startStyling(a, style);
    ed.setStyling(style, b - a);
    from = b + 1;
  }
}

}  // namespace

void styleDocumentBlockComments(const ScintillaEditor& ed) {
  styleBlockComments(ed, kComment, 0, ed.length());
}

sptr visiblePageEnd(const ScintillaEditor& ed) {
  sptr lastVisible = ed.firstVisibleLine() + ed.send(Sci::SCI_LINESONSCREEN);
  return std::min(ed.lineEndPosition(lastVisible), ed.currentPos());
}

void highlightRange(const ScintillaEditor& ed, sptr start, sptr end, HighlightSearch search) {
  resetStyle(ed, start, end);
  styleKeywords(ed, start, end, search);
  runStylePasses(Passes(ed, start, end, search));
  styleBlockComments(ed, kComment, 0, ed.length());
}

}  // namespace tovaro
