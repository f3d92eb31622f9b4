/*
 * Finds the names a line declares by splitting it into words and marks and looking for class,
 * function and type words, and caches them per line. Edits only mark or shift cached lines through
 * linesChanged; refresh then rereads the marked ones and names() collects the distinct results.
 * Callers therefore run refresh before names(). The collected list points into the per-line cache,
 * so whatever alters that cache also marks the list invalid.
 */
#include "assist/core/document_names.h"

#include <algorithm>
#include <unordered_set>

#include "assist/core/completion_dictionary.h"
#include "assist/core/pinyin.h"
#include "common/core/texts.h"

namespace tovaro {
namespace {

enum class TokenKind { Word, Mark };

struct Token {
  TokenKind kind;
  std::string_view text;
  bool is(std::string_view mark) const { return kind == TokenKind::Mark && text == mark; }
};

// The code point of the UTF-8 character at `at` and its length in bytes.
char32_t decodeAt(std::string_view s, size_t at, size_t& length) {
  auto c = static_cast<unsigned char>(s[at]);
  length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  // A character cut off by the line's end takes the remaining bytes as its length, so the caller's
  // index lands exactly on the end. U+FFFD lies outside the wide mark ranges and counts as part of
  // a word.
  if (at + length > s.size()) {
    length = s.size() - at;
    return 0xFFFD;
  }
  char32_t cp = length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
  for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
  return cp;
}

// Spaces and punctuation of the wider character set end a word like their
// ASCII counterparts (，。（）“” and the ideographic space).
bool isWideMark(char32_t cp) {
  return (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool isAsciiWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// The tokens are views into `line`, which must outlive them. Quotes are skipped as a whole, so
// "//" inside a quoted text does not end the scan.
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    auto c = static_cast<unsigned char>(line[i]);
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;  // a comment to the line end
    if (c == '"' || c == '\'') {                                       // a quoted text holds no names
      size_t j = i + 1;
      while (j < line.size() && line[j] != static_cast<char>(c)) j += line[j] == '\\' ? 2 : 1;
      // An unclosed quote leaves j at or past the end, which ends the outer loop: the rest of the
      // line yields no tokens.
      i = j + 1;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    size_t length = 1;
    bool word = isAsciiWordByte(c);
    // decodeAt also sets `length`, so a wide mark such as "，" becomes one token of 3 bytes.
    if (c >= 0x80) word = !isWideMark(decodeAt(line, i, length));
    if (!word) {
      tokens.push_back({TokenKind::Mark, line.substr(i, length)});
      i += length;
      continue;
    }
    size_t start = i;
    while (i < line.size()) {
      auto d = static_cast<unsigned char>(line[i]);
      if (d < 0x80) {
        if (!isAsciiWordByte(d)) break;
        ++i;
      } else {
        size_t n = 1;
        if (isWideMark(decodeAt(line, i, n))) break;
        i += n;
      }
    }
    tokens.push_back({TokenKind::Word, line.substr(start, i - start)});
  }
  return tokens;
}

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool isClassWord(std::string_view w) {
  return isOneOf(w, {"主类", "类", "公开_类", "接口", "枚举", "class", "interface", "enum"});
}

bool isFunctionWord(std::string_view w) { return isOneOf(w, {"函数", "过程"}); }

bool isTypeWord(std::string_view w) {
  if (isOneOf(w, {"变量",     "常量",           "数组",           "字节型", "短整数型", "整数型",
                  "长整数型", "单精度浮点数型", "双精度浮点数型", "字符型", "布尔类型", "逻辑型",
                  "文本型",   "byte",           "short",          "int",    "long",     "float",
                  "double",   "char",           "boolean",        "var"}))
    return true;
  return !w.empty() && w.front() >= 'A' && w.front() <= 'Z';  // a Java class: String, StringBuilder ...
}

bool isDictionaryWordUtf8(std::string_view word) {
  static const std::unordered_set<std::string> words = [] {
    std::unordered_set<std::string> utf8;
    for (const std::string& gbk : completionDictionary()) utf8.insert(gbkToUtf8(gbk));
    return utf8;
  }();
  return words.count(std::string(word)) > 0;
}

// Reading front() relies on tokenize never producing an empty word.
bool canBeName(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  auto first = static_cast<unsigned char>(t.text.front());
  if (first >= '0' && first <= '9') return false;
  return !isDictionaryWordUtf8(t.text);
}

bool endsDeclaration(const std::vector<Token>& tokens, size_t at) {
  // Running out of tokens means the line ended or a comment began, and either one closes a
  // declaration.
  if (at >= tokens.size()) return true;
  const Token& t = tokens[at];
  return t.is("=") || t.is(";") || t.is(",") || t.is(")") || t.is(":") || t.is("，") || t.is("；") ||
         t.is("）") || t.is("：");
}

// Past "<...>" and "[]" after a type word.
size_t skipTypeSuffix(const std::vector<Token>& tokens, size_t at) {
  // Marks are single characters, so ">>" arrives as two tokens. In Map<String, List<T>> the depth
  // goes 1, 2, 1, 0 and the skip stops behind the last ">". An unclosed "<" runs to the end, and
  // no name is found.
  if (at < tokens.size() && tokens[at].is("<")) {
    int depth = 0;
    for (; at < tokens.size(); ++at) {
      if (tokens[at].is("<"))
        ++depth;
      else if (tokens[at].is(">") && --depth == 0) {
        ++at;
        break;
      }
    }
  }
  while (at + 1 < tokens.size() && tokens[at].is("[") && tokens[at + 1].is("]")) at += 2;
  return at;
}

}  // namespace

// Traced on 函数 整数型 求和(整数型 甲, 整数型 乙): the function branch takes 求和, the token before "(", and
// continues behind the parenthesis, where the type branch takes 甲 before "," and 乙 before ")".
std::vector<std::string> namesInLine(std::string_view utf8Line) {
  std::vector<Token> tokens = tokenize(utf8Line);
  std::vector<std::string> names;
  auto add = [&](const Token& t) {
    if (canBeName(t)) names.emplace_back(t.text);
  };
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) continue;
    if (isClassWord(t.text)) {
      if (i + 1 < tokens.size()) add(tokens[i + 1]);
      ++i;
    } else if (isFunctionWord(t.text)) {
      // The name stands right before the parameter list.
      size_t open = i + 1;
      while (open < tokens.size() && !tokens[open].is("(")) ++open;
      // With nothing between the function word and "(", the token before the parenthesis is the
      // function word itself, and 过程 would pass canBeName. Without any "(" the index reaches the
      // end and the line's scan stops.
      if (open < tokens.size() && open > i + 1) add(tokens[open - 1]);
      i = open;
    } else if (isTypeWord(t.text)) {
      size_t name = skipTypeSuffix(tokens, i + 1);
      if (name < tokens.size() && canBeName(tokens[name]) && endsDeclaration(tokens, name + 1)) {
        add(tokens[name]);
        // The index moves on only after a hit, so a rejected word gets its own turn as a type. In
        // 变量 String 甲, 变量 rejects String because 甲 follows it, and then String finds 甲.
        i = name;
      }
    }
  }
  return names;
}

void DocumentNames::linesChanged(std::size_t line, long linesAdded) {
  anyChanged_ = true;
  namesValid_ = false;
  if (line >= lines_.size()) return;  // the next refresh sees the new line count
  lines_[line].changed = true;
  auto after = lines_.begin() + static_cast<std::ptrdiff_t>(line) + 1;
  if (linesAdded > 0) {
    lines_.insert(after, static_cast<size_t>(linesAdded), Line{});
  } else if (linesAdded < 0) {
    // Clamped so that a removal larger than the known tail erases only up to the end.
    auto removed = std::min(static_cast<std::ptrdiff_t>(-linesAdded), lines_.end() - after);
    lines_.erase(after, after + removed);
  }
}

void DocumentNames::reset() {
  lines_.clear();
  anyChanged_ = true;
  namesValid_ = false;
}

void DocumentNames::refresh(std::size_t lineCount, const LineReader& readLine) {
  linesRead_ = 0;
  if (lines_.size() != lineCount) {
    // Fresh entries start out as changed, so the loop below reads every line.
    lines_.assign(lineCount, Line{});
    anyChanged_ = true;
    namesValid_ = false;
  }
  if (!anyChanged_) return;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    if (!line.changed) continue;
    line.names.clear();
    // namesInLine returns copies, so the names outlive the temporary text from readLine.
    for (std::string& name : namesInLine(readLine(i))) {
      std::string gbk = utf8ToGbk(name);
      // Both pinyin forms are taken from gbk before it is moved into the entry.
      std::string full = fullPinyin(gbk);
      std::string initials = pinyinInitials(gbk);
      line.names.push_back({std::move(name), std::move(gbk), std::move(full), std::move(initials)});
    }
    line.changed = false;
    ++linesRead_;
  }
  anyChanged_ = false;
  if (linesRead_ > 0) namesValid_ = false;
}

// The pointers hold only until the next linesChanged, reset or rereading refresh. A name declared
// on several lines is listed once, from its first line.
const std::vector<const DocumentName*>& DocumentNames::names() {
  if (namesValid_) return names_;
  names_.clear();
  std::unordered_set<std::string_view> seen;
  for (const Line& line : lines_)
    for (const DocumentName& name : line.names)
      if (seen.insert(name.utf8).second) names_.push_back(&name);
  namesValid_ = true;
  return names_;
}

}  // namespace tovaro
