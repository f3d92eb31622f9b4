/*
 * Holds the whole notice as one string, built on the first call and handed out by reference
 * afterwards.
 */
#include "shell/core/notice_text.h"

#include "version.h"

namespace tovaro {

// The string is a function-local static, so the reference stays valid after the call and callers
// need no copy of their own.
const std::string& noticeText() {
  // TOVARO_VERSION has to be a string literal, because the compiler joins it to its neighbours.
  // The pieces add no line break themselves: a new line of text needs its own "\r\n", or it runs
  // into the next one. The last piece has none, so the text ends without a break.
  static const std::string text = "Tovaro中文编程 精简版 v" TOVARO_VERSION
                                  "\r\n"
                                  "\r\n"
                                  "@ 注意事项\r\n"
                                  "\r\n"
                                  "# 此版本为补丁版本 请现下载旧版进行替换 \r\n"
                                  "\r\n"
                                  "# 若替换失败 请下载完整版\r\n"
                                  "\r\n"
                                  "前言\r\n"
                                  "\r\n"
                                  "仅用了3小时从Tovaro的正式版程序中精简出来的一个Demo\r\n"
                                  "\r\n"
                                  "虽然割舍了正式版很多功能但基本使用还是没有问题的\r\n"
                                  "\r\n"
                                  "\r\n"
                                  "不忘初心，砥砺前行\r\n"
                                  "\r\n"
                                  "带给用户最好的体验！\r\n"
                                  "\r\n"
                                  "\r\n"
                                  "{\r\n"
                                  "#优化了提示\r\n"
                                  "\r\n"
                                  "#优化了编译器算法\r\n"
                                  "\r\n"
                                  "#修复了若干Bug\r\n"
                                  "\r\n"
                                  "#添加了正式版中错误线程\r\n"
                                  "}\r\n"
                                  "\r\n"
                                  "# 有Bug 或有任何问题请发帖到论坛会有人帮你解决！\r\n"
                                  "\r\n"
                                  "# 发群内没有解决问题的工作人员。";
  return text;
}

}  // namespace tovaro
