/*
 * Packs a request into a header and length-prefixed strings, and reads back numbers in the same
 * byte order.
 */
#include "runner/core/compile_server_protocol.h"

namespace tovaro::compile_server {
namespace {

// Highest byte first: 258 is written as 00 00 01 02.
void appendUint32(std::string& out, uint32_t n) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((n >> shift) & 0xff);
}

}  // namespace

std::optional<std::string> encodeRequest(char kind, const std::string& fingerprint,
                                         const std::vector<std::string>& fields) {
  // Counted in 64 bits so that the sum cannot wrap before the limit is tested; once it passes, the
  // casts to 32 bits below lose nothing.
  uint64_t size = 4 + fingerprint.size();
  for (const std::string& f : fields) size += 4 + f.size();
  if (size > kMaxRequestBytes) return std::nullopt;
  std::string bytes(kMagic);
  bytes += static_cast<char>(kVersion);
  bytes += kind;
  appendUint32(bytes, static_cast<uint32_t>(size));
  appendUint32(bytes, static_cast<uint32_t>(fingerprint.size()));
  bytes += fingerprint;
  for (const std::string& f : fields) {
    appendUint32(bytes, static_cast<uint32_t>(f.size()));
    bytes += f;
  }
  return bytes;
}

uint32_t readUint32(const std::string& bytes, size_t at) {
  uint32_t n = 0;
  // Without the unsigned cast, a byte such as 0xff could be sign-extended and overwrite the higher
  // bytes already read.
  for (size_t i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(bytes[at + i]);
  return n;
}

}  // namespace tovaro::compile_server
