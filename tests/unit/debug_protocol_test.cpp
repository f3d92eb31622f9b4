// Reading the debugger helper's reports: blocks of lines that end in "end",
// escaped fields, and the one-line reports.
#include "runner/core/debug_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tovaro;

namespace {

// All the lines go to one reader, since a block builds up across calls. addLine hands back a
// message only when a line completes one, so the lines inside a block yield nothing until its
// "end".
std::vector<DebugMessage> readAll(const std::vector<std::string>& lines) {
  DebugMessageReader reader;
  std::vector<DebugMessage> messages;
  for (const std::string& line : lines)
    if (auto message = reader.addLine(line)) messages.push_back(*message);
  return messages;
}

}  // namespace

TEST(DebugProtocol, APauseBlockCarriesItsFramesAndTheInnermostFramesVariables) {
  auto messages =
      readAll({"listening\t40123", "pause", "frame\tCalc.java\t3\tCalc.加", "frame\tCalc.java\t10\tCalc.main",
               "var\t0\t0\ta\tint\t6", "var\t4\t1\t名\tjava.lang.String\t\"a\\tb\\\\n\\n\"", "end", "ended"});
  // Eight lines make three messages: the two one-line reports, and the pause block that "end"
  // closes.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].kind, DebugMessage::Kind::Listening);
  EXPECT_EQ(messages[0].number, 40123);
  const DebugMessage& pause = messages[1];
  EXPECT_EQ(pause.kind, DebugMessage::Kind::Pause);
  // Frames keep the order in which they were sent, innermost first.
  EXPECT_EQ(pause.frames,
            (std::vector<DebugFrame>{{"Calc.java", 3, "Calc.加"}, {"Calc.java", 10, "Calc.main"}}));
  // A value without children has no id; escapes come back as written.
  EXPECT_EQ(pause.variables, (std::vector<DebugVariable>{{0, "a", "int", "6"},
                                                         {4, "名", "java.lang.String", "\"a\tb\\n\n\""}}));
  EXPECT_EQ(messages[2].kind, DebugMessage::Kind::Ended);
}

TEST(DebugProtocol, OneLineReportsChildrenWithMoreAndBrokenLinesSkipped) {
  auto messages = readAll({"children\t7", "var\t0\t0\t[0]\tint\t1", "var\tbroken", "more\t100", "end",
                           "nocode\t15\tMy File.java", "no such report", "children\t8", "end",
                           "placed\t8\t9\tCalc.java"});
  // Ten lines make four messages. The unknown report yields nothing and does not disturb the
  // blocks after it.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].kind, DebugMessage::Kind::Children);
  EXPECT_EQ(messages[0].number, 7);
  // "var\tbroken" lacks fields, so it is dropped without ending the block, and [0] alone remains.
  EXPECT_EQ(messages[0].variables.size(), 1u);
  EXPECT_EQ(messages[0].more, 100);
  EXPECT_EQ(messages[1].kind, DebugMessage::Kind::NoCode);
  EXPECT_EQ(messages[1].number, 15);
  EXPECT_EQ(messages[1].text, "My File.java");
  // Without a "more" line the field is -1; the 100 of the earlier block does not carry over.
  EXPECT_EQ(messages[2].more, -1);
  EXPECT_EQ(messages[3].kind, DebugMessage::Kind::Placed);
  // The first number of "placed" lands in number, the second in stopLine.
  EXPECT_EQ(messages[3].number, 8);
  EXPECT_EQ(messages[3].stopLine, 9);
  EXPECT_EQ(messages[3].text, "Calc.java");
}

TEST(DebugProtocol, SourceNamesOfDialectAndJavaFiles) {
  EXPECT_EQ(debugSourceName("问候.tq"), "问候.java");
  EXPECT_EQ(debugSourceName("Calc.java"), "Calc.java");
}
