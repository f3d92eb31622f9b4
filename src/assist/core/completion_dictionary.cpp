/*
 * Turns one blank-separated UTF-8 text into a vector of GBK words and answers lookups against it.
 * The vector is built on first use, through either public function, and then shared, so a
 * reference to it stays valid for later calls.
 */
#include "assist/core/completion_dictionary.h"

#include <algorithm>

#include "common/core/texts.h"

namespace tovaro {
namespace {

// Split at every blank; a template is one word because it has no blank.
constexpr const char* kDictionaryText =
    "抽象 abstract 类 class 继承 extends 最终 final 实现接口 implements 接口 interface "
    "私有 private 保护定义成员 protected 公开 public 静态 static 无返回值 void "
    "跳出 break 分支 case 跳出本次 continue 默认 default 循环判断首 do 否则 else "
    "变量循环首 for 如果 if 返回 return 计次循环首 switch 判断循环首 while "
    "异常处理 catch 处理异常语块 finally 语句抛出异常 throw 方法抛出异常 "
    "throws 抛出 try 导入 import 实例 instanceof 新 new 包 package 线程异步修改 "
    "volatile 禁止序列化 transient 当前 this 同步对象锁 synchronized 当前父对象 "
    "super 精确浮点 strictfp 非Java代码接口 native 枚举 enum 断言 assert print "
    "系统.输出.打印换行(\"\"); System.out.println(\"\"); 系统.输出.打印(\"\"); "
    "System.out.print(\"\"); 公开_类 公开_静态_无返回值 结束 主类 函数 "
    "变量循环尾 判断循环尾 计次循环尾 字节型 byte 短整数型 short 整数型 "
    "int 长整数型 long 单精度浮点数型 float 双精度浮点数型 double 字符型 char "
    "布尔类型 boolean 文本型[] String[] 数组";

std::vector<std::string> splitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    // Two blanks in a row give end == start and add nothing, so the list never holds an empty
    // word. In "int 长整数型" the first word ends at 3 and the next search starts at 4.
    if (end > start) words.push_back(utf8ToGbk(text.substr(start, end - start)));
    start = end + 1;
  }
  return words;
}

}  // namespace

const std::vector<std::string>& completionDictionary() {
  static const std::vector<std::string> words = splitAtBlanks(kDictionaryText);
  return words;
}

// Compares whole GBK words byte by byte in a linear scan, so "class" is found and "Class" is not.
bool isDictionaryWord(const std::string& gbk) {
  const auto& words = completionDictionary();
  return std::find(words.begin(), words.end(), gbk) != words.end();
}

}  // namespace tovaro
