// The incremental compiler-message scan, fed the text in three pieces split
// where the first bytes say, equals the scan of the whole text.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "runner/core/compiler_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  size_t first = text.empty() ? 0 : data[0] % (text.size() + 1);
  size_t second = first + (text.size() - first == 0 ? 0 : data[1] % (text.size() - first + 1));
  tovaro::CompilerMessageScanner scanner;
  scanner.feed(text.substr(0, first));
  scanner.feed(text.substr(first, second - first));
  scanner.feed(text.substr(second));
  FUZZ_CHECK(scanner.result() == tovaro::scanCompilerMessages(text));
  return 0;
}
