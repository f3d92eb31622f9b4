/*
 * Converts between GB18030 and UTF-8 through iconv, and takes UTF-8 apart or builds it by hand.
 * Pure ASCII is the same in both encodings and skips iconv. The UTF-8 rules sit in decodeUtf8At,
 * with which isValidUtf8 walks a text.
 */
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
  // A first guess that the loop can double: ten two-byte characters give 20 * 2 + 16 = 56 bytes of
  // room, of which 30 are used at three bytes each in UTF-8.
  std::string out(in.size() * 2 + 16, '\0');
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  size_t used = 0;
  bool ok = true;
  while (inLeft > 0) {
    // Worked out anew each time round, because a resize may move the buffer.
    char* outPtr = out.data() + used;
    size_t outLeft = out.size() - used;
    size_t r = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    // iconv may have written part of the output before it failed, so this is counted before the
    // error test and the next call resumes from there.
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

// `at` must be below text.size(), since the lead byte is read unchecked. Test `length` for
// failure, not the result: a zero byte also gives 0, but with length 1.
char32_t decodeUtf8At(std::string_view text, size_t at, size_t& length) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(at);
  length = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  // 0xC0 and 0xC1 could only start overlong forms, and bytes from 0xF5 up would lie past U+10FFFF,
  // so they get width 0.
  size_t width = lead >= 0xF0 && lead <= 0xF4  ? 4
                 : lead >= 0xE0 && lead < 0xF0 ? 3
                 : lead >= 0xC2 && lead < 0xE0 ? 2
                                               : 0;
  if (width == 0 || at + width > text.size()) return 0;
  // For E4 B8 AD the lead byte keeps 4, and the next two bytes make it 0x138 and then 0x4E2D.
  char32_t c = lead & (0x7F >> width);
  for (size_t k = 1; k < width; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(at + k) & 0x3F);
  }
  if ((width == 3 && c < 0x800) || (width == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  length = width;
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool isValidUtf8(std::string_view text) {
  size_t length = 0;
  for (size_t i = 0; i < text.size(); i += length) {
    decodeUtf8At(text, i, length);
    // This also keeps the loop moving: with a length of 0, i would stand still.
    if (length == 0) return false;
  }
  return true;
}

}  // namespace tovaro
