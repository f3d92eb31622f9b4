// Which output lines are compiler messages, and where they point.
#include "runner/core/message_links.h"

#include <gtest/gtest.h>

using tovaro::MessageLink;
using tovaro::parseMessageLink;
using tovaro::parseStackTraceLink;

TEST(MessageLinks, FindsFileAndLineOfCompilerMessages) {
  struct Case {
    const char* line;
    std::optional<MessageLink> link;
  };
  for (const Case& c : std::vector<Case>{
           {"/r/win/Bad.java:7: 错误: 不兼容的类型", MessageLink{"/r/win/Bad.java", 7}},
           {"/home/a b/x.java:12: error: ';' expected", MessageLink{"/home/a b/x.java", 12}},
           {"/p/演示/Hello.tq:3: 错误: x", MessageLink{"/p/演示/Hello.tq", 3}},
           {"C:/x:y/A.JAVA:2: warning", MessageLink{"C:/x:y/A.JAVA", 2}},  // colons inside the name
           {"Bad.java:1:", MessageLink{"Bad.java", 1}},
           {"1 个错误", std::nullopt},
           {"错误: 无效的标记: /p/a.tq", std::nullopt},
           {"@正在编译现行子程序>", std::nullopt},
           {"/r/win/Bad.java:0: line zero", std::nullopt},
           {"/r/win/Bad.java:x: no number", std::nullopt},
           {"/r/win/Bad.java:12 no colon", std::nullopt},
           {"/r/ :3:", std::nullopt},
           {"", std::nullopt},
       })
    EXPECT_EQ(parseMessageLink(c.line), c.link) << c.line;
}

// A frame needs the leading "at" and, in the last brackets, a bare .java or .tq name with a line
// number above 0. A trailing space or carriage return is tolerated. The result holds no folder, so
// whoever opens the link has to find the file by its name.
TEST(MessageLinks, FindsFileNameAndLineOfStackTraceLines) {
  struct Case {
    const char* line;
    // nullopt means the line is ordinary output and must not become a link.
    std::optional<MessageLink> link;
  };
  for (const Case& c : std::vector<Case>{
           {"\tat 求和.main(求和.java:12)", MessageLink{"求和.java", 12}},
           {"    at app.Hello.run(Hello.java:3)\r", MessageLink{"Hello.java", 3}},
           {"\tat a.B$1.call(B.tq:7) ", MessageLink{"B.tq", 7}},
           {"\tat java.base/java.lang.Integer.parseInt(Integer.java:652)", MessageLink{"Integer.java", 652}},
           {"\tat jdk.internal.reflect.Method.invoke(Native Method)", std::nullopt},
           {"\tat a.B.c(Unknown Source)", std::nullopt},
           {"\tat a.B.c(B.kt:4)", std::nullopt},
           {"\tat a.B.c(B.java:0)", std::nullopt},
           {"\tat a.B.c(B.java:)", std::nullopt},
           {"\tat a.B.c(/x/B.java:4)", std::nullopt},  // never a path from the program's output
           {"Exception in thread \"main\" java.lang.ArithmeticException: / by zero", std::nullopt},
           {"\t... 3 more", std::nullopt},
           {"what (B.java:4)", std::nullopt},
           {"", std::nullopt},
       })
    EXPECT_EQ(parseStackTraceLink(c.line), c.link) << c.line;
}
