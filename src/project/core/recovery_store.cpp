/*
 * Turns an unsaved text into a self-checking byte format and back, and keeps one such file per
 * source path in a folder. Writing stores the encoded copy under a hash of its source path, so a
 * second write replaces the first and removal needs no index. Listing decodes the files that carry
 * the suffix and drops those that are not whole or lie under a wrong name. The store holds nothing
 * but the folder's path, so each call works on the disk as it is then.
 */
#include "project/core/recovery_store.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace tovaro {
namespace {

namespace fs = std::filesystem;

// The decoder compares this line whole, so changing it makes copies already on disk unreadable.
const std::string kMagic = "TOVARO-RECOVERY 1\n";
const std::string kSuffix = ".recovery";

// "NAME VALUE\n" at `at`; moves `at` past it.
std::optional<std::string> readField(const std::string& bytes, size_t& at, const std::string& name) {
  std::string head = name + ' ';
  // On a mismatch `at` stays where it was. For "pid 42\n" at 0 the value is "42" and `at` becomes
  // 7.
  if (bytes.compare(at, head.size(), head) != 0) return std::nullopt;
  size_t end = bytes.find('\n', at + head.size());
  if (end == std::string::npos) return std::nullopt;
  std::string value = bytes.substr(at + head.size(), end - at - head.size());
  at = end + 1;
  return value;
}

std::optional<size_t> toSize(const std::string& text) {
  size_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12x" stops early, "-1" is not accepted for an unsigned
  // type, and a value too large sets the error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A length-prefixed block: "NAME LENGTH\n" then LENGTH bytes and "\n".
std::optional<std::string> readBlock(const std::string& bytes, size_t& at, const std::string& name) {
  auto length = readField(bytes, at, name);
  if (!length) return std::nullopt;
  auto size = toSize(*length);
  // The length comes from the file, so it is compared with the bytes that remain; adding it to
  // `at` first could wrap around. One more byte must follow for the closing line feed.
  if (!size || *size > bytes.size() - at || bytes.size() - at - *size < 1 || bytes[at + *size] != '\n')
    return std::nullopt;
  std::string block = bytes.substr(at, *size);
  at += *size + 1;
  return block;
}

// The length counts bytes, so a block may itself hold line feeds or text that looks like a field.
// "path" with "/a" becomes "path 2\n/a\n".
void appendBlock(std::string& out, const std::string& name, const std::string& block) {
  out += name + ' ' + std::to_string(block.size()) + '\n' + block + '\n';
}

// FNV-1a: a stable file name for any path, whatever characters it holds.
std::string hashName(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  // Taking the bytes as unsigned keeps non-ASCII paths from being sign-extended, which would
  // change their names between platforms.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  static const char digits[] = "0123456789abcdef";
  std::string name(16, '0');
  // Digits are filled from the right and leading zeros stay, so every name has 16 characters.
  for (int i = 15; i >= 0; --i, hash >>= 4) name[static_cast<size_t>(i)] = digits[hash & 15];
  return name;
}

}  // namespace

// The decoder reads the fields in exactly this order, so both functions must change together.
std::string encodeRecoveryCopy(const RecoveryCopy& copy) {
  std::string out = kMagic;
  out += "pid " + std::to_string(copy.writerPid) + '\n';
  out += std::string("encoding ") + (copy.encoding == TextEncoding::Utf8 ? "utf-8" : "gbk") + '\n';
  appendBlock(out, "path", copy.sourcePath);
  appendBlock(out, "text", copy.utf8);
  return out;
}

std::optional<RecoveryCopy> decodeRecoveryCopy(const std::string& bytes) {
  if (bytes.compare(0, kMagic.size(), kMagic) != 0) return std::nullopt;
  size_t at = kMagic.size();
  RecoveryCopy copy;
  auto pid = readField(bytes, at, "pid");
  auto encoding = readField(bytes, at, "encoding");
  if (!pid || !encoding || !toSize(*pid)) return std::nullopt;
  copy.writerPid = static_cast<long>(*toSize(*pid));
  if (*encoding == "utf-8")
    copy.encoding = TextEncoding::Utf8;
  else if (*encoding == "gbk")
    copy.encoding = TextEncoding::Gbk;
  else
    return std::nullopt;
  auto path = readBlock(bytes, at, "path");
  if (!path || path->empty()) return std::nullopt;
  auto text = readBlock(bytes, at, "text");
  // Bytes left over after the last block also reject the copy.
  if (!text || at != bytes.size()) return std::nullopt;
  copy.sourcePath = std::move(*path);
  copy.utf8 = std::move(*text);
  return copy;
}

std::string defaultRecoveryFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (data && data[0] == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : "") + "/.local/share";
  }
  return base + "/tovaro/recovery";
}

std::string RecoveryStore::copyPathFor(const std::string& sourcePath) const {
  return folder_ + '/' + hashName(sourcePath) + kSuffix;
}

bool RecoveryStore::write(const RecoveryCopy& copy) const {
  std::error_code error;
  fs::create_directories(folder_, error);
  // A folder that already exists sets no error, so only a real failure stops here.
  if (error) return false;
  // The copies hold the user's code: the folder is the user's alone.
  ::chmod(folder_.c_str(), 0700);
  return writeFileAtomic(copyPathFor(copy.sourcePath), encodeRecoveryCopy(copy));
}

void RecoveryStore::remove(const std::string& sourcePath) const {
  std::error_code ignored;
  fs::remove(copyPathFor(sourcePath), ignored);
}

std::vector<RecoveryCopy> RecoveryStore::list() const {
  std::vector<RecoveryCopy> copies;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    // A file named just ".recovery" is skipped, and the size test keeps the subtraction below it
    // from wrapping.
    if (name.size() <= kSuffix.size() ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
      continue;
    auto bytes = readFileBytes(it->path().string());
    if (!bytes) continue;
    auto copy = decodeRecoveryCopy(*bytes);
    // A copy is found under its path's name only; anything else is not ours.
    if (copy && copyPathFor(copy->sourcePath) == it->path().string()) copies.push_back(std::move(*copy));
  }
  // A directory walk has no fixed order, so sorting makes the result repeatable.
  std::sort(copies.begin(), copies.end(),
            [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.sourcePath < b.sourcePath; });
  return copies;
}

bool writtenByOtherLiveProcess(const RecoveryCopy& copy) {
  // Zero and negative numbers would make kill address process groups instead of one process.
  if (copy.writerPid <= 0 || copy.writerPid == static_cast<long>(::getpid())) return false;
  // Signal 0 delivers nothing and only tests whether the process exists; EPERM means that it does
  // but belongs to another user.
  return ::kill(static_cast<pid_t>(copy.writerPid), 0) == 0 || errno == EPERM;
}

}  // namespace tovaro
