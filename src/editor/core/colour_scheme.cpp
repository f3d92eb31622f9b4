/*
 * Parses INI text by hand and fills a ColourRecord from one of its sections. readColourScheme()
 * brings the bytes to UTF-8 and then looks up one key at a time, each lookup scanning the text
 * from its start. A colour that is missing or does not have three parts leaves its field as the
 * caller set it, whereas the font name and size are overwritten in every case.
 */
#include "editor/core/colour_scheme.h"

#include <vector>

#include "common/core/text_utils.h"
#include "common/core/texts.h"

namespace tovaro {
namespace {

// CR counts as blank because lines are cut at LF alone; trimming then drops the CR of a CR LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string unquote(const std::string& value) {
  // A lone quote mark is first and last character at once; the length check leaves it as it is.
  if (value.size() >= 2) {
    char first = value.front();
    if ((first == '"' || first == '\'') && value.back() == first) return value.substr(1, value.size() - 2);
  }
  return value;
}

// Gives at least one part, and empty parts are kept: "1,,3" yields three.
std::vector<std::string> splitAtCommas(const std::string& value) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t comma = value.find(',', start);
    parts.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

std::string iniValue(const std::string& iniText, const std::string& section, const std::string& key) {
  bool inSection = false;
  size_t lineStart = 0;
  while (lineStart <= iniText.size()) {
    size_t lineEnd = iniText.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = iniText.size();
    std::string line = trim(iniText.substr(lineStart, lineEnd - lineStart));
    // Also ends the loop: in a text of 5 bytes without LF, lineEnd is 5 and lineStart becomes 6.
    lineStart = lineEnd + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      // For "[A]" the bracket is at 2, so one character is taken; without a closing bracket the
      // name runs to the line's end.
      std::string name = trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      inSection = equalsIgnoringCase(name, section);
      continue;
    }
    if (!inSection) continue;
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // The first match wins. Only the first equals sign splits the line, and quotes go after
    // trimming, so blanks inside them survive.
    if (equalsIgnoringCase(trim(line.substr(0, equals)), key)) return unquote(trim(line.substr(equals + 1)));
  }
  return std::string();
}

void readColourValue(const std::string& value, Colour& colour) {
  std::vector<std::string> parts = splitAtCommas(value);
  // "224,227,230" passes; "224,227", or the single empty part of a missing key, changes nothing.
  if (parts.size() != 3) return;
  colour = rgb(toInteger(parts[0]), toInteger(parts[1]), toInteger(parts[2]));
}

void readColourScheme(const std::string& fileBytes, ColourRecord& record) {
  // The keys below are compared as UTF-8, so other bytes are converted from GBK before any lookup.
  std::string text = isValidUtf8(fileBytes) ? fileBytes : gbkToUtf8(fileBytes);
  const std::string section = "ColorBox";
  auto colour = [&](const char* key, Colour& field) { readColourValue(iniValue(text, section, key), field); };
  colour("关键字", record.keyword);
  colour("类型", record.type);
  colour("函数", record.function);
  colour("属性方法", record.propertyMethod);
  colour("常量", record.constant);
  colour("数字", record.number);
  colour("文本", record.text);
  colour("预处理", record.preprocessor);
  colour("注释", record.comment);
  colour("背景颜色", record.background);
  colour("默认颜色", record.defaultColour);
  colour("选择背景", record.selectionBack);
  colour("选择前景", record.selectionFore);
  colour("行号颜色", record.lineNumber);
  colour("行号背景", record.lineNumberBack);
  colour("折叠颜色", record.fold);
  colour("光标颜色", record.caret);
  record.fontName = iniValue(text, section, "字体名称");
  record.fontSize = toInteger(iniValue(text, section, "字体大小"));
}

}  // namespace tovaro
