// Reading any colour file gives a record, never a crash; the colours keep
// to 24 bits.
#include <cstdint>
#include <string>

#include "editor/core/colour_scheme.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  tovaro::ColourRecord record;
  tovaro::readColourScheme(bytes, record);
  for (tovaro::Colour c : {record.keyword, record.background, record.comment, record.caret})
    FUZZ_CHECK(c <= 0xFFFFFFu);
  return 0;
}
