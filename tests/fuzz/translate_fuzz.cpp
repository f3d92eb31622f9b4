// The single-pass translator gives exactly what the rules applied one by
// one give, for any text and a class name chosen by the first byte.
#include <cstdint>
#include <string>

#include "common/core/texts.h"
#include "fuzz_check.h"
#include "translate/translate_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kNames[] = {"Hello", "问候", "a", "主类", "Main_1"};
  std::string name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
  std::string source(reinterpret_cast<const char*>(data + 1), size - 1);
  // Editor texts are always valid UTF-8: files are decoded before translation.
  if (!tovaro::isValidUtf8(source)) return 0;
  std::string reference = tovaro::translateSourceStepByStep(source, name);
  auto fast = tovaro::translateSourceSinglePass(source, name);
  if (fast) FUZZ_CHECK(*fast == reference);
  FUZZ_CHECK(tovaro::translateSource(source, name) == reference);
  return 0;
}
