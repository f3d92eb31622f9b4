// Line preparation and block counting on any line: the two counting rules
// differ by at most one mark, and walking the lines keeps the
// indentation on the nesting level.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/core/block_structure.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tovaro::NestingLevel level;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(line.size());
    std::string prepared = tovaro::prepareLine(line);
    FUZZ_CHECK(prepared.size() <= line.size());
    int range = tovaro::blockDelta(prepared, tovaro::MarkCounting::WordsAndBraces);
    int enclosing = tovaro::blockDelta(prepared, tovaro::MarkCounting::WordsWithoutBraces);
    FUZZ_CHECK(std::abs(range - enclosing) <= 1);
    int before = level.value();
    tovaro::LineLayout layout = level.apply(range, 4);
    FUZZ_CHECK(layout.indentation == before * 4 || layout.indentation == (before - 1) * 4);
  }
  return 0;
}
