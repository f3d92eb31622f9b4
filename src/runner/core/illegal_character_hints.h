// javac rejects a full-width mark typed in code with a message a beginner
// cannot read ("非法字符: '\uff1b'"); after each such message line of the
// output a line in plain Chinese names the ASCII character to type instead.
// The hint holds neither "错误:" nor "java:", so the error count and the
// first-error line read from the output stay as they were.
#pragma once

#include <string>
#include <string_view>

namespace tovaro {

// The hint for one line of compiler output (without its line end); empty
// unless the line reports an illegal character that stands for an ASCII one.
std::string illegalCharacterHint(std::string_view line);

// Adds the hints to output that arrives in pieces: a message line split
// between two pieces gets its hint once its line end has arrived.
class IllegalCharacterHints {
 public:
  // `text` with a hint line after each message line it ends.
  std::string addHints(std::string_view text);
  void reset() { partial_.clear(); }

 private:
  std::string partial_;  // the beginning of the line not ended yet (bounded)
};

}  // namespace tovaro
