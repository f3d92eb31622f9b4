// Opening and saving never changes a byte: any bytes that open as an
// editable text encode back to exactly themselves.
#include <cstdint>
#include <string>

#include "common/core/source_file.h"
#include "common/core/texts.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  tovaro::SourceText text = tovaro::decodeSourceBytes(bytes);
  if (text.readable && !text.readOnly) {
    FUZZ_CHECK(tovaro::isValidUtf8(text.utf8));
    auto saved = tovaro::encodeSourceText(text.utf8, text.encoding);
    FUZZ_CHECK(saved && *saved == bytes);
  }
  if (auto utf8 = tovaro::decodeGbk(bytes)) {
    auto back = tovaro::encodeGbk(*utf8);
    FUZZ_CHECK(back && *back == bytes);
  }
  return 0;
}
