/*
 * Builds each new source file from a fixed text, chosen by comparing the kind with three
 * constants. The same constant is then searched for in the chosen text and replaced by the class
 * name. A kind therefore has to match its template's wording exactly, and a kind that matches none
 * yields an empty text, which callers can test for.
 */
#include "project/core/project_template.h"

#include <initializer_list>

#include "common/core/source_file.h"
#include "common/core/text_utils.h"

namespace tovaro {

// Each string is both the lookup key and the word inside its template, so renaming one means
// changing the template text as well.
const char* const kKindPlainJava = "原生程序";
const char* const kKindChineseSource = "中文封装";
const char* const kKindWindowProgram = "窗口程序";

namespace {

// Puts CR LF between the lines and only `ending` after the last: "a" and "b" with an empty ending
// give "a\r\nb".
std::string joinLines(std::initializer_list<const char*> lines, const char* ending) {
  std::string text;
  bool first = true;
  for (const char* line : lines) {
    if (!first) text += "\r\n";
    text += line;
    first = false;
  }
  return text + ending;
}

std::string plainJavaTemplate() {
  return joinLines(
      {"public class 原生程序{", "    public static void main(String[] args) {", "        ", "    }", "}"},
      "\r\n");
}

std::string chineseSourceTemplate() {
  return joinLines({"主类 中文封装", "\t", "\t函数 公开_静态_无返回值 main (文本型[] 数组)", "\t\t", "\t\t",
                    "\t\t", "\t结束 函数\t", "\t", "结束 主类\t"},
                   "");
}

// Only the class line holds the whole word 窗口程序. The comments use other words that begin with 窗口,
// so filling in the class name leaves them alone.
std::string windowProgramTemplate() {
  return joinLines({"import javafx.application.Application;",
                    "import javafx.stage.Stage;",
                    "",
                    "public class 窗口程序  extends Application {",
                    "",
                    "    // 获取当前线程方法",
                    "    static String 当前线程(){",
                    "        return Thread.currentThread().getName();",
                    "    }",
                    "    @Override",
                    "    // 初始化 [生命周期 - 初始化]",
                    "    public void init() throws Exception {",
                    "     //   main.初始化();",
                    "    }",
                    "    @Override",
                    "    // 开始 [生命周期 - 窗口创建完毕]",
                    "    public void start(Stage primaryStage) throws Exception {",
                    "        primaryStage.setTitle(\"Test\");  //  设置窗口标题",
                    "            primaryStage.show();    // 显示窗口",
                    "      // main.窗口创建完毕();",
                    "    }",
                    "    @Override",
                    "    // 结束 [生命周期 - 窗口将被销毁]",
                    "    public void stop() throws Exception {",
                    "      //  main.窗口将被销毁();",
                    "    }",
                    "}"},
                   "\r\n\r\n");
}

}  // namespace

std::string templateText(const std::string& kind) {
  if (kind == kKindPlainJava) return plainJavaTemplate();
  if (kind == kKindChineseSource) return chineseSourceTemplate();
  if (kind == kKindWindowProgram) return windowProgramTemplate();
  return {};
}

// For 原生程序 and "Hello" the first line "public class 原生程序{" becomes "public class Hello{".
std::string fillTemplate(const std::string& kind, const std::string& className) {
  // Replaced text is not searched again, so a class name that holds the
  // placeholder word stays as it is.
  return replaceSubtext(templateText(kind), kind, className);
}

std::string sourceExtension(const std::string& kind) { return kind == kKindChineseSource ? ".tq" : ".java"; }

// The window kind is never returned, since a ".java" ending does not tell it from a plain program.
std::string kindForFileName(const std::string& name) {
  if (isDialectFile(name)) return kKindChineseSource;
  if (endsWithIgnoringCase(name, ".java")) return kKindPlainJava;
  return "";
}

}  // namespace tovaro
