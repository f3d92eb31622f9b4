// The translation in one left-to-right pass, with exactly the result of the
// step-by-step translation (translate_steps.cpp), which the tests compare it
// with on many random texts.
//
// At each position the rules are tried in the order of the table in
// translate_steps.cpp; the first that matches is applied and its replacement
// is not scanned again. For two rules A and B (A first in that order) this
// equals running A's pass and then B's pass when
//   - no text around A's replacement lets B match across or inside it, and
//   - A's search text cannot start strictly inside a match of B's (if it
//     could, the single pass would take B's earlier match where A's pass
//     takes A's).
// Checked pair by pair over all rules, five pairs break one of the two; each
// is handled where it meets:
//   1. ClassWord turns the first "主类" into "public class", and ClassHeader
//      matches that result when " N" follows: both are applied there.
//   2. EndClass ("结束 主类") contains "主类": when that "主类" is the first
//      one, ClassWord has replaced it already, so EndClass does not match there.
//   3. EndFunction ("结束 函数") overlaps a following FunctionHeader
//      ("函数 公开_静态_无返回值"), which is replaced first: EndFunction does
//      not match when FunctionHeader follows.
//   4. TextArray turns "(文本型[] 数组)" into "(String[] 数组)" before
//      MainParams looks for the first one: MainParams accepts both forms. Both
//      forms match the same source places in the same order, so the first is
//      the same.
//   5. PrintLine and Print end with the "(" that may begin MainParams' first
//      match, which MainParams takes first: the print rule then leaves that
//      "(" to MainParams (both replacements keep it).
// The class name N takes part in ClassHeader. The pass covers every N
// that cannot interact with the other rules' texts: made of ASCII letters,
// digits, '_' and '$' (none of them begins or ends another rule's search text) and of
// non-ASCII characters that occur in no search text; and such that no match
// of "public class N" can start before ClassWord's "public class" and run into
// it. Any other name goes through the step-by-step translation.
#include <cstdint>
#include <cstring>

#include "translate/text_buffer.h"
#include "translate/translate_source.h"

namespace tovaro {
namespace {

// ClassWord and ClassHeader.
constexpr std::string_view kClassWord = "主类";
constexpr std::string_view kClassKeyword = "public class";
// FunctionHeader to MainParams.
constexpr std::string_view kFunctionHeader = "函数 公开_静态_无返回值";
constexpr std::string_view kTextArray = "文本型[]";
constexpr std::string_view kEndClass = "结束 主类";
constexpr std::string_view kEndFunction = "结束 函数";
constexpr std::string_view kEndPrefix = "结束 ";
constexpr std::string_view kMainParams = "(String[] 数组)";
constexpr std::string_view kMainParamsInDialect = "(文本型[] 数组)";
constexpr std::string_view kMainParamsOpened = "(String[] 数组){";
// PrintLine and Print; they and TypeWords, WhileLoop and ForLoop as rules below.
constexpr std::string_view kPrintLine = "系统.输出.打印换行(";
constexpr std::string_view kPrint = "系统.输出.打印(";

struct Rule {
  std::string_view search;
  std::string_view replacement;
};
constexpr Rule kByteWord = {"字节型", "byte"};
constexpr Rule kShortWord = {"短整数型", "short"};
constexpr Rule kLongWord = {"长整数型", "long"};
constexpr Rule kIntWord = {"整数型", "int"};
constexpr Rule kFloatWord = {"单精度浮点数型", "float"};
constexpr Rule kDoubleWord = {"双精度浮点数型", "double"};
constexpr Rule kCharWord = {"字符型", "char"};
constexpr Rule kBooleanWord = {"逻辑型", "boolean"};
constexpr Rule kStringWord = {"文本型", "String"};
constexpr Rule kNewWord = {"新", "new"};
constexpr Rule kPrintLineRule = {kPrintLine, "System.out.println("};
constexpr Rule kPrintRule = {kPrint, "System.out.print("};
constexpr Rule kWhileStart = {"判断循环首", "while"};
constexpr Rule kBlockOpener = {"&", "{"};
constexpr Rule kWhileEnd = {"判断循环尾", "}"};
constexpr Rule kForStart = {"变量循环首", "for"};
constexpr Rule kForEnd = {"变量循环尾", "}"};

// Every search text with a fixed content; the class name must share no
// non-ASCII character with them.
constexpr std::string_view kFixedSearchTexts[] = {kClassWord,
                                                  kFunctionHeader,
                                                  kTextArray,
                                                  kEndClass,
                                                  kEndFunction,
                                                  kMainParams,
                                                  kMainParamsInDialect,
                                                  kPrintLine,
                                                  kPrint,
                                                  kByteWord.search,
                                                  kShortWord.search,
                                                  kLongWord.search,
                                                  kIntWord.search,
                                                  kFloatWord.search,
                                                  kDoubleWord.search,
                                                  kCharWord.search,
                                                  kBooleanWord.search,
                                                  kStringWord.search,
                                                  kNewWord.search,
                                                  kWhileStart.search,
                                                  kBlockOpener.search,
                                                  kWhileEnd.search,
                                                  kForStart.search,
                                                  kForEnd.search};

// The first character of a text as a number: its UTF-8 bytes, big-endian.
// Only one- and three-byte characters begin a rule.
constexpr std::uint32_t charKey(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])); };
  if (byte(0) < 0x80) return byte(0);
  if (text.size() < 3) return 0;
  return byte(0) << 16 | byte(1) << 8 | byte(2);
}

// Where a rule can begin, by the first two bytes (for a one-byte first
// character, any second byte). Everything else is copied without a closer
// look.
struct RuleStarts {
  bool firstTwoBytes[256 * 256] = {};
  constexpr RuleStarts() {
    for (std::string_view first : {"主", "p", "函", "文", "结", "(", "系", "字", "短", "长", "整", "单", "双",
                                   "逻", "新", "判", "&", "变"}) {
      unsigned byte0 = static_cast<unsigned char>(first[0]);
      for (unsigned byte1 = 0; byte1 < 256; ++byte1)
        if (first.size() == 1 || byte1 == static_cast<unsigned char>(first[1]))
          firstTwoBytes[byte0 << 8 | byte1] = true;
    }
  }
};
constexpr RuleStarts kRuleStarts;

// Length of the valid UTF-8 character at the start of `text`, 0 if invalid.
std::size_t utf8CharLength(std::string_view text) {
  auto c = static_cast<unsigned char>(text[0]);
  std::size_t length = c < 0x80             ? 1
                       : (c & 0xE0) == 0xC0 ? 2
                       : (c & 0xF0) == 0xE0 ? 3
                       : (c & 0xF8) == 0xF0 ? 4
                                            : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  return length;
}

std::string joined(std::string_view first, std::string_view second) {
  std::string text;
  text.reserve(first.size() + second.size());
  text.append(first).append(second);
  return text;
}

bool singlePassCovers(std::string_view className) {
  if (className.empty()) return false;
  for (std::size_t at = 0; at < className.size();) {
    std::size_t length = utf8CharLength(className.substr(at));
    if (length == 0) return false;
    std::string_view character = className.substr(at, length);
    if (length == 1) {
      char c = character[0];
      bool identifier =
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
      if (!identifier) return false;
    } else {
      for (std::string_view search : kFixedSearchTexts)
        if (search.find(character) != std::string_view::npos) return false;
    }
    at += length;
  }
  // A match of the header that starts before ClassWord's "public class" and
  // runs into it would need a proper suffix of the header to begin that text.
  const std::string header = joined("public class ", className);
  for (std::size_t start = 1; start < header.size(); ++start) {
    std::string_view suffix = std::string_view(header).substr(start);
    if (kClassKeyword.starts_with(suffix) || suffix.starts_with(kClassKeyword)) return false;
  }
  return true;
}

constexpr std::size_t kRoomToGrow = 64;

class SinglePass {
 public:
  SinglePass(std::string_view source, std::string_view className)
      : source_(source),
        namedHeader_(joined("public class ", className)),
        openedHeader_(joined(namedHeader_, " {")),
        spacedName_(joined(" ", className)),
        firstClassWord_(source.find(kClassWord)) {}

  std::string run() {
    // Written through a pointer into a buffer sized for the whole source
    // plus what the rules can add; shrunk to the written size at the end.
    // Only ClassWord, ClassHeader and MainParams make the text longer.
    const std::size_t size = source_.size();
    const auto* in = reinterpret_cast<const unsigned char*>(source_.data());
    std::string java = zeroFilledText(size + kRoomToGrow);
    char* out = java.data();
    std::size_t written = 0;
    std::size_t copied = 0;  // source bytes before this are in `java`
    std::size_t at = 0;
    while (at < size) {
      // The last byte has no second byte: only a one-byte rule can match it.
      unsigned firstTwo = in[at] << 8 | (at + 1 < size ? in[at + 1] : 0);
      if (!kRuleStarts.firstTwoBytes[firstTwo]) {
        ++at;
        continue;
      }
      Rule match = matchAt(at);
      if (match.search.empty()) {
        ++at;
        continue;
      }
      std::memcpy(out + written, in + copied, at - copied);
      written += at - copied;
      at += match.search.size();
      copied = at;
      // Room for the replacement and everything after it unchanged.
      std::size_t needed = written + match.replacement.size() + (size - at);
      if (needed > java.size()) {
        java.resize(needed + size / 16 + kRoomToGrow);
        out = java.data();
      }
      std::memcpy(out + written, match.replacement.data(), match.replacement.size());
      written += match.replacement.size();
    }
    std::memcpy(out + written, in + copied, size - copied);
    written += size - copied;
    java.resize(written);
    return java;
  }

 private:
  // The rule that applies at `at` (its `search` is the source text it
  // consumes), or an empty rule.
  Rule matchAt(std::size_t at) {
    std::string_view rest = source_.substr(at);
    auto take = [&](const Rule& rule) { return rest.starts_with(rule.search) ? rule : Rule{}; };
    switch (charKey(rest)) {
      case charKey("主"):  // ClassWord and ClassHeader (pair 1)
        if (at != firstClassWord_) return {};
        if (rest.substr(kClassWord.size()).starts_with(spacedName_))
          return {rest.substr(0, kClassWord.size() + spacedName_.size()), openedHeader_};
        return {kClassWord, kClassKeyword};
      case charKey("p"):
        return take({namedHeader_, openedHeader_});
      case charKey("函"):
        return take({kFunctionHeader, "public static void"});
      case charKey("文"):
        if (rest.starts_with(kTextArray)) return {kTextArray, "String[]"};
        return take(kStringWord);
      case charKey("结"):
        if (rest.starts_with(kEndClass) && at + kEndPrefix.size() != firstClassWord_)  // pair 2
          return {kEndClass, "}"};
        if (rest.starts_with(kEndFunction) &&
            !rest.substr(kEndPrefix.size()).starts_with(kFunctionHeader))  // pair 3
          return {kEndFunction, "}"};
        return {};
      case charKey("("):  // MainParams (pair 4)
        if (mainParamsDone_) return {};
        for (std::string_view form : {kMainParams, kMainParamsInDialect}) {
          if (rest.starts_with(form)) {
            mainParamsDone_ = true;
            return {form, kMainParamsOpened};
          }
        }
        return {};
      case charKey("系"):
        for (const Rule& print : {kPrintLineRule, kPrintRule}) {
          if (!rest.starts_with(print.search)) continue;
          std::size_t paren = at + print.search.size() - 1;
          if (!mainParamsDone_ && mainParamsAt(paren))  // pair 5
            return {print.search.substr(0, print.search.size() - 1),
                    print.replacement.substr(0, print.replacement.size() - 1)};
          return print;
        }
        return {};
      case charKey("字"):
        if (rest.starts_with(kByteWord.search)) return kByteWord;
        return take(kCharWord);
      case charKey("短"):
        return take(kShortWord);
      case charKey("长"):
        return take(kLongWord);
      case charKey("整"):
        return take(kIntWord);
      case charKey("单"):
        return take(kFloatWord);
      case charKey("双"):
        return take(kDoubleWord);
      case charKey("逻"):
        return take(kBooleanWord);
      case charKey("新"):
        return kNewWord;
      case charKey("判"):
        if (rest.starts_with(kWhileStart.search)) return kWhileStart;
        return take(kWhileEnd);
      case charKey("&"):
        return kBlockOpener;
      case charKey("变"):
        if (rest.starts_with(kForStart.search)) return kForStart;
        return take(kForEnd);
      default:
        return {};
    }
  }

  bool mainParamsAt(std::size_t at) const {
    std::string_view rest = source_.substr(at);
    return rest.starts_with(kMainParams) || rest.starts_with(kMainParamsInDialect);
  }

  std::string_view source_;
  std::string namedHeader_;   // "public class N"
  std::string openedHeader_;  // "public class N {"
  std::string spacedName_;    // " N"
  std::size_t firstClassWord_;
  bool mainParamsDone_ = false;  // MainParams replaces the first match only
};

}  // namespace

std::optional<std::string> translateSourceSinglePass(std::string_view source, std::string_view className) {
  if (!singlePassCovers(className)) return std::nullopt;
  return SinglePass(source, className).run();
}

}  // namespace tovaro
