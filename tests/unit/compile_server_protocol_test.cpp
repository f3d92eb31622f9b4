// The compile server's wire format is written down once per side: the
// client's constants in compile_server_protocol.h and the server's in
// Protocol.java. Both must agree, and a request is framed as the server
// reads it.
#include "runner/core/compile_server_protocol.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

using namespace tovaro::compile_server;

namespace {

std::string javaConstants() {
  std::ifstream in(TOVARO_SOURCE_DIR "/src/runner/compile_server/Protocol.java");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The value written after `NAME =` in Protocol.java, as it stands there.
std::string javaValue(const std::string& source, const std::string& name) {
  std::smatch match;
  std::regex declaration("static final \\w+ " + name + " = ([^;]+);");
  return std::regex_search(source, match, declaration) ? match[1].str() : "(missing)";
}

std::string quotedChar(char c) { return std::string("'") + c + "'"; }

TEST(CompileServerProtocol, BothSidesAgree) {
  std::string java = javaConstants();
  ASSERT_FALSE(java.empty()) << "Protocol.java not found";
  struct Constant {
    const char* name;
    std::string client;
  } constants[] = {
      {"VERSION", std::to_string(kVersion)},
      {"MAGIC", std::string("\"") + kMagic + "\""},
      {"KIND_COMPILE", quotedChar(kKindCompile)},
      {"KIND_ANALYSE", quotedChar(kKindAnalyse)},
      {"KIND_DEBUG", quotedChar(kKindDebug)},
      {"MAX_REQUEST_BYTES", "16 << 20"},
      {"ANSWER_ACCEPTED", quotedChar(kAnswerAccepted)},
      {"ANSWER_NOT_MINE", quotedChar(kAnswerNotMine)},
      {"ANSWER_REFUSED", quotedChar(kAnswerRefused)},
      {"FRAME_OUT", quotedChar(kFrameOut)},
      {"FRAME_ERR", quotedChar(kFrameErr)},
      {"FRAME_ALIVE", quotedChar(kFrameAlive)},
      {"FRAME_FILE", quotedChar(kFrameFile)},
      {"FRAME_EXIT", quotedChar(kFrameExit)},
      {"FRAME_MARK", quotedChar(kFrameMark)},
      {"HEARTBEAT_MS", std::to_string(kHeartbeatMs)},
  };
  for (const Constant& c : constants) EXPECT_EQ(javaValue(java, c.name), c.client) << c.name;
  EXPECT_EQ(kMaxRequestBytes, 16u << 20);
}

TEST(CompileServerProtocol, RequestIsEnvelopeThenLengthPrefixedFields) {
  auto bytes = encodeRequest(kKindCompile, "fp", {"zh", ""});
  ASSERT_TRUE(bytes);
  using namespace std::string_literals;
  EXPECT_EQ(*bytes,
            "TQCS\x02"s + "C" + "\0\0\0\x10"s + "\0\0\0\x02"s + "fp" + "\0\0\0\x02"s + "zh" + "\0\0\0\0"s);
  EXPECT_EQ(readUint32(*bytes, 6), bytes->size() - 10);
}

TEST(CompileServerProtocol, RequestOverTheBoundIsNotMade) {
  // The body is the fingerprint and each field, each with its four-byte length.
  std::string fingerprint = "fp";
  size_t fits = kMaxRequestBytes - 4 - fingerprint.size() - 4;
  EXPECT_TRUE(encodeRequest(kKindCompile, fingerprint, {std::string(fits, 'x')}));
  EXPECT_FALSE(encodeRequest(kKindCompile, fingerprint, {std::string(fits + 1, 'x')}));
}

}  // namespace
