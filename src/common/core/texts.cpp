#include "common/core/texts.h"

#include <iconv.h>

#include <cerrno>

#include "common/core/unique_handles.h"

namespace tovaro {
namespace {

// Converts the whole input or fails; never skips or substitutes a byte.
std::optional<std::string> convert(const char* to, const char* from, std::string_view in) {
  if (in.empty()) return std::string();
  UniqueIconv cd(to, from);
  if (!cd.valid()) return std::nullopt;
  std::string out(in.size() * 2 + 16, '\0');
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  size_t used = 0;
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = out.data() + used;
    size_t outLeft = out.size() - used;
    size_t r = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    used = out.size() - outLeft;
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    ok = false;  // EILSEQ or EINVAL: invalid or truncated input
    break;
  }
  if (!ok) return std::nullopt;
  out.resize(used);
  return out;
}

}  // namespace

std::optional<std::string> decodeGbk(std::string_view gbk) {
  if (isAscii(gbk)) return std::string(gbk);
  return convert("UTF-8", "GB18030", gbk);
}

std::optional<std::string> encodeGbk(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  return convert("GB18030", "UTF-8", utf8);
}

std::string gbkToUtf8(std::string_view gbk) { return decodeGbk(gbk).value_or(std::string()); }

std::string utf8ToGbk(std::string_view utf8) { return encodeGbk(utf8).value_or(std::string()); }

bool isAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

bool isValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int len;
    unsigned min;
    unsigned cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    if (end - p < len) return false;
    for (int i = 1; i < len; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += len;
  }
  return true;
}

}  // namespace tovaro
