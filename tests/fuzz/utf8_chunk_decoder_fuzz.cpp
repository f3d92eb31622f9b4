// Decoding output in chunks, wherever they are cut, gives the same valid
// UTF-8 text as decoding it in one piece.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/texts.h"
#include "fuzz_check.h"
#include "runner/core/utf8_chunk_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  size_t step = data[0] % 7 + 1;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  tovaro::Utf8ChunkDecoder whole;
  std::string expected = whole.decode(bytes);
  expected += whole.finish();
  tovaro::Utf8ChunkDecoder chunked;
  std::string actual;
  for (size_t at = 0; at < bytes.size(); at += step) actual += chunked.decode(bytes.substr(at, step));
  actual += chunked.finish();
  FUZZ_CHECK(actual == expected);
  FUZZ_CHECK(tovaro::isValidUtf8(actual));
  return 0;
}
