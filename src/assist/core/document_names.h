// The names an open document defines (its class, its functions, its
// variables), offered by completion after the dictionary's words. Names are
// kept per line, so an edit rescans only the lines it touched.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovaro {

// The names one line defines, UTF-8, in their order: the word after 主类
// (or 类, 接口, 枚举), the function name before "(" on a line of 函数 or
// 过程, and the name after a declaration word (变量, 常量, 数组, a type word
// of the dialect or of Java, or a Java class name) when "=", ";", ",", ")"
// or the line end follows it. Comments and quoted texts are skipped, and
// dictionary words are never names.
std::vector<std::string> namesInLine(std::string_view utf8Line);

// A name with the forms completion matches it by.
struct DocumentName {
  std::string utf8;
  std::string gbk;
  std::string fullPinyin;
  std::string initials;
};

class DocumentNames {
 public:
  // The UTF-8 text of a line, with or without its line end.
  using LineReader = std::function<std::string(std::size_t line)>;

  // An edit changed `line` and inserted `linesAdded` lines after it
  // (negative: removed them), as the component reports a modification.
  void linesChanged(std::size_t line, long linesAdded);
  // Every line is read again at the next refresh.
  void reset();
  // Rescans the changed lines. When the document's line count differs from
  // the lines known here, an edit went unseen and every line is read again.
  void refresh(std::size_t lineCount, const LineReader& readLine);

  // The distinct names in the order they first occur; kept until a refresh
  // reads a line again.
  const std::vector<const DocumentName*>& names();
  // How many lines the last refresh read (for tests and measurements).
  std::size_t linesReadLastRefresh() const { return linesRead_; }

 private:
  struct Line {
    bool changed = true;
    std::vector<DocumentName> names;
  };
  std::vector<Line> lines_;
  bool anyChanged_ = true;
  bool namesValid_ = false;
  std::vector<const DocumentName*> names_;  // into lines_
  std::size_t linesRead_ = 0;
};

}  // namespace tovaro
