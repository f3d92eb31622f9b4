// The line protocol between the IDE and the debugger's helper
// (runner/debug_helper/DebugHelper.java): commands to send, and the
// helper's reports read back line by line, a pause or a list of variables
// arriving as a block of lines that ends with "end".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovaro {

struct DebugFrame {
  std::string source;  // the file name the class was compiled from ("Hello.java")
  int line = 0;        // 1-based
  std::string method;  // "Class.method"
  bool operator==(const DebugFrame&) const = default;
};

struct DebugVariable {
  int id = 0;  // asks for its children (expand); 0 when it has none
  std::string name;
  std::string type;
  std::string value;
  bool operator==(const DebugVariable&) const = default;
};

struct DebugMessage {
  enum class Kind { Listening, NoJdi, NoCode, Placed, Ended, Error, Pause, Variables, Children };
  Kind kind = Kind::Error;
  // Listening: the port; NoCode, Placed: the breakpoint's line; Variables:
  // the frame index; Children: the id of the value opened.
  int number = 0;
  int stopLine = 0;  // Placed: the line with code it stops at
  // NoCode, Placed: the source file name; Error: the helper's text.
  std::string text;
  std::vector<DebugFrame> frames;        // Pause: innermost first
  std::vector<DebugVariable> variables;  // Pause (innermost frame), Variables, Children
  int more = -1;                         // Children: where the next ones start; -1: no more
};

// Reads the helper's output one line at a time (without its line end).
class DebugMessageReader {
 public:
  // The message this line completes, if any. Unknown lines are skipped.
  std::optional<DebugMessage> addLine(std::string_view line);

 private:
  std::optional<DebugMessage> block_;  // a pause or variable list being read
};

// The tab-separated fields of a line, with \t, \n, \r and \\ decoded.
std::vector<std::string> debugFields(std::string_view line);

// The file name a class compiled from `fileName` reports as its source: a
// dialect file is translated into CLASS.java.
std::string debugSourceName(std::string_view fileName);

// Commands (each one line, without its line end).
std::string breakpointCommand(bool set, int line, const std::string& source);
std::string frameCommand(int frame);
std::string expandCommand(int id, int start);

// The program's option that connects it to a helper listening on `port`.
std::string debugAgentOption(int port);

}  // namespace tovaro
