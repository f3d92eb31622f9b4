// The translation as its rules are defined, one pass per rule. Kept literal
// on purpose: the single pass is tested against it.
//
// The rules, in the order they apply. Their names are used wherever the
// translator's code, tests and benchmarks speak of a rule. N is the class
// name (the file's name without ".tq").
//
//   ClassWord      the first "主类"            -> "public class"
//   ClassHeader    "public class N"            -> "public class N {"
//   FunctionHeader "函数 公开_静态_无返回值"   -> "public static void"
//   TextArray      "文本型[]"                  -> "String[]"
//   EndClass       "结束 主类"                 -> "}"
//   EndFunction    "结束 函数"                 -> "}"
//   MainParams     the first "(String[] 数组)" -> "(String[] 数组){"
//   PrintLine      "系统.输出.打印换行("       -> "System.out.println("
//   Print          "系统.输出.打印("           -> "System.out.print("
//   TypeWords      字节型 byte, 短整数型 short, 长整数型 long, 整数型 int,
//                  单精度浮点数型 float, 双精度浮点数型 double, 字符型 char,
//                  逻辑型 boolean, 文本型 String, 新 new (in this order)
//   WhileLoop      "判断循环首" -> "while", "&" -> "{", "判断循环尾" -> "}"
//   ForLoop        "变量循环首" -> "for", "变量循环尾" -> "}"
//
// Every rule but ClassWord and MainParams replaces every occurrence.
#include "translate/replace_subtext.h"
#include "translate/translate_source.h"

namespace tovaro {

// TypeWords.
std::string mapTypeWords(std::string_view text) {
  // "短整数型" and "长整数型" go before "整数型", which they contain.
  std::string result = replaceSubtext(text, "字节型", "byte");
  result = replaceSubtext(result, "短整数型", "short");
  result = replaceSubtext(result, "长整数型", "long");
  result = replaceSubtext(result, "整数型", "int");
  result = replaceSubtext(result, "单精度浮点数型", "float");
  result = replaceSubtext(result, "双精度浮点数型", "double");
  result = replaceSubtext(result, "字符型", "char");
  result = replaceSubtext(result, "逻辑型", "boolean");
  result = replaceSubtext(result, "文本型", "String");
  result = replaceSubtext(result, "新", "new");
  return result;
}

std::string translateSourceStepByStep(std::string_view source, std::string_view className) {
  // ClassWord: the first "主类" is the class header; ClassHeader then gives
  // the header of the class named after the file its opening brace.
  std::string text = replaceSubtext(source, "主类", "public class", 1);
  const std::string header = "public class " + std::string(className);
  const std::string openedHeader = header + " {";
  // ClassHeader, FunctionHeader, TextArray, EndClass. "文本型[]" becomes
  // "String[]" here, before TypeWords sees "文本型".
  text = replacePairs(text, {{header, openedHeader},
                             {"函数 公开_静态_无返回值", "public static void"},
                             {"文本型[]", "String[]"},
                             {"结束 主类", "}"}});
  text = replaceSubtext(text, "结束 函数", "}");  // EndFunction
  // MainParams: only the first parameter list of this form (main's) opens its body.
  text = replaceSubtext(text, "(String[] 数组)", "(String[] 数组){", 1);
  text = replaceSubtext(text, "系统.输出.打印换行(", "System.out.println(");  // PrintLine
  text = replaceSubtext(text, "系统.输出.打印(", "System.out.print(");        // Print
  text = mapTypeWords(text);
  // WhileLoop. "&" is the dialect's block opener; every one becomes "{".
  text = replacePairs(text, {{"判断循环首", "while"}, {"&", "{"}, {"判断循环尾", "}"}});
  text = replacePairs(text, {{"变量循环首", "for"}, {"变量循环尾", "}"}});  // ForLoop
  return text;
}

}  // namespace tovaro
