#include "runner/core/utf8_chunk_decoder.h"

namespace tovaro {
namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

// The length of the sequence that `lead` starts, 0 for a byte that starts none.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether `byte` may stand at `index` (1..3) of a sequence led by `lead`:
// excludes overlong forms, surrogates and code points above U+10FFFF.
bool continues(unsigned char lead, size_t index, unsigned char byte) {
  if (index == 1) {
    if (lead == 0xE0) return byte >= 0xA0 && byte <= 0xBF;
    if (lead == 0xED) return byte >= 0x80 && byte <= 0x9F;
    if (lead == 0xF0) return byte >= 0x90 && byte <= 0xBF;
    if (lead == 0xF4) return byte >= 0x80 && byte <= 0x8F;
  }
  return byte >= 0x80 && byte <= 0xBF;
}

}  // namespace

std::string Utf8ChunkDecoder::decode(std::string_view chunk) {
  std::string bytes = held_;
  bytes.append(chunk);
  held_.clear();
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length = sequenceLength(lead);
    if (length == 1) {
      if (lead != 0) out += bytes[i];
      ++i;
      continue;
    }
    if (length == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t valid = 1;  // bytes of the sequence that fit so far
    while (valid < length && i + valid < bytes.size() &&
           continues(lead, valid, static_cast<unsigned char>(bytes[i + valid])))
      ++valid;
    if (valid == length) {
      out.append(bytes, i, length);
      i += length;
    } else if (i + valid == bytes.size()) {
      held_ = bytes.substr(i);  // the rest may come with the next chunk
      break;
    } else {
      out += kReplacement;  // a broken sequence: one replacement, go on after it
      i += valid;
    }
  }
  return out;
}

std::string Utf8ChunkDecoder::finish() {
  bool unfinished = !held_.empty();
  held_.clear();
  return unfinished ? kReplacement : "";
}

}  // namespace tovaro
