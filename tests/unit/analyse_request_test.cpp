// The analyse request as the client writes it and its answer as the client
// reads it, arriving in pieces or broken.
#include "runner/core/analyse_request.h"

#include <gtest/gtest.h>

#include "runner/core/command_lines.h"
#include "runner/core/compile_server_protocol.h"

using namespace tovaro;
using namespace std::string_literals;

namespace {

// Highest byte first, whatever the machine's own order: 258 gives the bytes 0, 0, 1, 2.
std::string number(uint32_t n) {
  std::string bytes;
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((n >> shift) & 0xff);
  return bytes;
}

// The length counts the payload's bytes only, neither the kind byte nor itself; for Chinese text
// that is more than the number of characters.
std::string frame(char kind, const std::string& payload) { return kind + number(payload.size()) + payload; }

// Two kinds are nested here: the frame's own says that it is a mark, and `kind` is the first byte
// of the payload. Three numbers follow, so the message starts 13 bytes into the payload and runs
// to the frame's end with no length of its own.
std::string markFrame(char kind, uint32_t line, uint32_t start, uint32_t end, const std::string& message) {
  return frame(compile_server::kFrameMark, kind + number(line) + number(start) + number(end) + message);
}

// The fields of an encoded request, after the envelope.
std::vector<std::string> fieldsOf(const std::string& bytes) {
  std::vector<std::string> fields;
  // Ten bytes are skipped unread, six of which the field order test compares itself. A length that
  // reaches past the end gives a shortened last field, because substr stops there, and then ends
  // the loop.
  for (size_t at = 10; at + 4 <= bytes.size();) {
    uint32_t length = compile_server::readUint32(bytes, at);
    fields.push_back(bytes.substr(at + 4, length));
    at += 4 + length;
  }
  return fields;
}

}  // namespace

TEST(AnalyseRequest, TheRunsOptionsTheFolderAndJavaFx) {
  // An empty folder and an empty JavaFX path leave their options out altogether, so only the
  // encoding remains.
  AnalyseRequest plain = analyseRequestFor(javacArguments(TextEncoding::Gbk), "", "");
  EXPECT_EQ(plain.language, "zh");
  EXPECT_EQ(plain.country, "CN");
  EXPECT_EQ(plain.options, (std::vector<std::string>{"-encoding", "GB18030"}));

  AnalyseRequest window = analyseRequestFor(javacArguments(TextEncoding::Utf8), "/p/", "/fx");
  EXPECT_EQ(window.options, (std::vector<std::string>{"-encoding", "UTF-8", "-sourcepath", "/p/",
                                                      "-classpath", "/p/", "--module-path", "/fx",
                                                      "--add-modules", "javafx.controls,javafx.fxml"}));
}

TEST(AnalyseRequest, FieldsInTheirDocumentedOrder) {
  AnalyseRequest request = analyseRequestFor(javacArguments(TextEncoding::Utf8), "/p/", "");
  request.fingerprint = "fp";
  request.fileName = "主.java";
  request.text = "class 主 {}";
  request.otherSources = {{"助.java", "class 助 {}"}};
  std::optional<std::string> bytes = encodeAnalyseRequest(request);
  ASSERT_TRUE(bytes);
  // The s suffix makes the literal a std::string; without it, adding a char would move a pointer
  // instead of appending the sixth byte.
  EXPECT_EQ(bytes->substr(0, 6), "TQCS\x02"s + compile_server::kKindAnalyse);
  // "6" is the number of option strings that follow, values included. It marks where the options
  // end; the name and text pairs after them have no count and run to the end.
  std::vector<std::string> expected = {"fp",         "zh",        "CN",      "主.java",     "class 主 {}",
                                       "6",          "-encoding", "UTF-8",   "-sourcepath", "/p/",
                                       "-classpath", "/p/",       "助.java", "class 助 {}"};
  EXPECT_EQ(fieldsOf(*bytes), expected);

  // One byte too many in the text alone is enough: the encoder returns nothing rather than a
  // shortened request.
  request.text.assign(kAnalyseMaxText + 1, 'x');
  EXPECT_FALSE(encodeAnalyseRequest(request)) << "over the bound: not sent";
}

TEST(AnalyseRequest, AnswersWholeInPiecesAndBroken) {
  const std::string accepted(1, compile_server::kAnswerAccepted);
  const std::string exit = frame(compile_server::kFrameExit, number(0));
  // The empty alive frame stands between two marks to show that it neither adds a mark nor ends
  // the answer.
  const std::string marks = markFrame('E', 2, 4, 9, "找不到符号") + frame(compile_server::kFrameAlive, "") +
                            markFrame('W', 0, 1, 1, "已过时");
  const std::string whole = accepted + marks + exit;

  AnalyseAnswerRead read = readAnalyseAnswer(whole);
  ASSERT_TRUE(read.complete);
  EXPECT_TRUE(read.answer.served);
  // 'E' is read as true and 'W' as false. A span from 1 to 1 is accepted, while the table below
  // has 5 to 4 refused.
  std::vector<CheckMark> expected = {{true, 2, 4, 9, "找不到符号"}, {false, 0, 1, 1, "已过时"}};
  EXPECT_EQ(read.answer.marks, expected);

  // Every cut before the end is a wait for more.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    // The cuts include empty input and fall inside numbers and Chinese characters too. Even with
    // both marks received, the answer stays incomplete until the exit frame's last byte.
    AnalyseAnswerRead part = readAnalyseAnswer(std::string_view(whole).substr(0, cut));
    EXPECT_FALSE(part.complete || part.malformed) << cut;
  }

  struct Case {
    std::string bytes;
    bool complete, malformed, served;
  };
  // Complete means that the answer has ended, not that it was served, as the first two rows show.
  // The malformed rows all end with a good exit frame, so they fail for the bad frame and not for
  // missing bytes.
  const Case cases[] = {
      {std::string(1, compile_server::kAnswerNotMine), true, false, false},  // another setting
      {compile_server::kAnswerRefused + number(3) + "why", true, false, false},
      {accepted + frame('?', "") + exit, false, true, false},               // an unknown frame
      {accepted + markFrame('Q', 0, 0, 0, "") + exit, false, true, false},  // neither error nor warning
      {accepted + markFrame('E', 0, 5, 4, "") + exit, false, true, false},  // a span that ends first
      {accepted + frame(compile_server::kFrameMark, "E") + exit, false, true, false},  // a short mark
  };
  for (const Case& c : cases) {
    AnalyseAnswerRead r = readAnalyseAnswer(c.bytes);
    EXPECT_EQ(r.complete, c.complete) << c.bytes;
    EXPECT_EQ(r.malformed, c.malformed) << c.bytes;
    EXPECT_EQ(r.answer.served, c.served) << c.bytes;
  }
}
