// Decodes a byte stream that arrives in chunks as UTF-8. A character split
// between two chunks is kept back until its last byte arrives, so it is
// never broken; bytes that cannot be UTF-8 become U+FFFD and zero bytes are
// dropped. The result is always valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tovaro {

class Utf8ChunkDecoder {
 public:
  // The text of everything up to the last complete character of `chunk`.
  std::string decode(std::string_view chunk);
  // The held-back bytes of an unfinished character, as U+FFFD; resets.
  std::string finish();
  void reset() { held_.clear(); }

 private:
  std::string held_;  // the first bytes of a character, at most 3
};

}  // namespace tovaro
