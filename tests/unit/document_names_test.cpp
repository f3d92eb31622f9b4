// The names a document defines: which words of a line are names, and the
// per-line store that rescans only what an edit touched.
#include "assist/core/document_names.h"

#include <gtest/gtest.h>

#include "common/core/texts.h"

using namespace tovaro;

namespace {

using Names = std::vector<std::string>;

// Besides collecting the UTF-8 names, this checks that each entry's GBK form matches, so every
// test that calls it covers both encodings.
Names utf8Names(DocumentNames& names) {
  Names result;
  for (const DocumentName* name : names.names()) {
    result.push_back(name->utf8);
    EXPECT_EQ(name->gbk, utf8ToGbk(name->utf8));
  }
  return result;
}

// A document as lines, edited the way the component reports it.
struct Document {
  std::vector<std::string> lines;
  DocumentNames names{};

  // The store pulls lines by index through the callback; at() throws if it asks for one past the
  // end.
  void refresh() {
    names.refresh(lines.size(), [this](std::size_t i) { return lines.at(i); });
  }
  // A change of 0 in the line count marks this line alone as edited.
  void replace(std::size_t line, const std::string& text) {
    lines[line] = text;
    names.linesChanged(line, 0);
  }
  // The edit is reported as the line before the insertion and the number of lines added, so that
  // line is rescanned with the new ones.
  void insertAfter(std::size_t line, const std::vector<std::string>& added) {
    lines.insert(lines.begin() + static_cast<long>(line) + 1, added.begin(), added.end());
    names.linesChanged(line, static_cast<long>(added.size()));
  }
  // Erases the lines after the given one, which must exist: (499, 3) removes 500 to 502. The
  // negative count tells the store how many entries to drop.
  void removeAfter(std::size_t line, std::size_t count) {
    lines.erase(lines.begin() + static_cast<long>(line) + 1,
                lines.begin() + static_cast<long>(line + count) + 1);
    names.linesChanged(line, -static_cast<long>(count));
  }
};

}  // namespace

TEST(NamesInLine, FindsWhatALineDefines) {
  struct Case {
    const char* line;
    Names names;
  };
  // A name needs a defining word or a type before it, so a plain assignment or a return defines
  // nothing. Dictionary words, comments and string contents give no names either.
  const Case cases[] = {
      {"主类 学生管理\r\n", {"学生管理"}},
      {"\t函数 公开_静态_无返回值 问好 (文本型 名字) &", {"问好", "名字"}},
      {"\t函数 公开_静态_无返回值 main (文本型[] 数组)", {"main"}},  // 数组 is a dictionary word
      {"过程 计算总分()", {"计算总分"}},
      {"\t\t整数型 学生人数 = 0;", {"学生人数"}},
      {"变量 总分;", {"总分"}},
      {"常量 上限 = 100", {"上限"}},
      {"整数型[] 成绩表 = 新 整数型[3];", {"成绩表"}},
      {"变量循环首 (整数型 行 = 1; 行 <= 3; 行++) &", {"行"}},
      {"StringBuilder 文字 = 新 StringBuilder();", {"文字"}},
      {"java.util.ArrayList<Integer> 列表 = 新 java.util.ArrayList<>();", {"列表"}},
      {"double rate;", {"rate"}},
      {"整数型 平均分，", {"平均分"}},  // a full-width comma ends the name
      {"// 整数型 注释里的 = 1;", {}},
      {"系统.输出.打印换行(\"整数型 不是 = 1\");", {}},
      {"返回 学生人数;", {}},
      {"学生人数 = 学生人数 + 1;", {}},
      {"整数型 1a = 2;", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(namesInLine(c.line), c.names) << c.line;
}

TEST(DocumentNames, KeepsDocumentOrderWithoutRepeats) {
  Document doc{{"主类 成绩\r\n", "\t函数 公开_静态_无返回值 计算 (整数型 学生人数)\r\n",
                "\t\t整数型 总分 = 0;\r\n", "\t\t整数型 学生人数 = 1;\r\n"}};
  doc.refresh();
  // 学生人数 is defined in the second line and again in the fourth; it keeps its first place, ahead of
  // 总分.
  EXPECT_EQ(utf8Names(doc.names), (Names{"成绩", "计算", "学生人数", "总分"}));
  EXPECT_EQ(doc.names.linesReadLastRefresh(), 4u);
}

TEST(DocumentNames, AnEditRescansOnlyTheLinesItTouched) {
  Document doc;
  // Each line defines one distinct name, so a name's index equals its line's index, which the
  // check at [500] relies on.
  for (int i = 0; i < 1000; ++i) doc.lines.push_back("整数型 甲" + std::to_string(i) + " = 0;\r\n");
  doc.refresh();
  ASSERT_EQ(doc.names.names().size(), 1000u);

  doc.refresh();
  EXPECT_EQ(doc.names.linesReadLastRefresh(), 0u);

  doc.replace(500, "整数型 学生人数 = 0;\r\n");
  doc.refresh();
  EXPECT_EQ(doc.names.linesReadLastRefresh(), 1u);
  EXPECT_EQ(utf8Names(doc.names)[500], "学生人数");

  doc.insertAfter(10, {"变量 新甲;\r\n", "变量 新乙;\r\n"});
  doc.refresh();
  EXPECT_EQ(doc.names.linesReadLastRefresh(), 3u);
  Names names = utf8Names(doc.names);
  ASSERT_EQ(names.size(), 1002u);
  EXPECT_EQ(names[11], "新甲");
  EXPECT_EQ(names[12], "新乙");
  // Formerly at index 11, moved down by the two insertions without being read again.
  EXPECT_EQ(names[13], "甲11");

  doc.removeAfter(499, 3);  // lines 500-502, 学生人数 among them, join line 499
  doc.refresh();
  EXPECT_EQ(doc.names.linesReadLastRefresh(), 1u);
  names = utf8Names(doc.names);
  EXPECT_EQ(names.size(), 999u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "学生人数"), 0);
}

TEST(DocumentNames, AMissedEditMeansARescanOfEveryLine) {
  Document doc{{"变量 甲;\r\n", "变量 乙;\r\n"}};
  doc.refresh();
  doc.lines.push_back("变量 丙;\r\n");  // not reported
  doc.refresh();
  // With no edit reported, the line count, 3 instead of 2, is the only sign of the change that
  // refresh gets before reading, so all lines are read again.
  EXPECT_EQ(doc.names.linesReadLastRefresh(), 3u);
  EXPECT_EQ(utf8Names(doc.names), (Names{"甲", "乙", "丙"}));

  doc.lines = {"变量 丁;\r\n"};
  // The whole text was swapped without a report, so the stored lines are discarded before the next
  // refresh.
  doc.names.reset();
  doc.refresh();
  EXPECT_EQ(utf8Names(doc.names), Names{"丁"});
}
