/*
 * Turns a file's bytes into the editor's UTF-8 text and back. Reading runs from readFileBytes to
 * decodeSourceBytes, which settles the encoding; writing runs from encodeSourceText to
 * writeFileAtomic. The encoding found on reading has to be handed back on writing, or the file
 * changes its encoding.
 */
#include "common/source_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/texts.h"

namespace tovaro {

const char* encodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "UTF-8" : "GB18030";
}

SourceText decodeSourceBytes(const std::string& bytes) {
  SourceText result;
  result.readable = true;
  // Comes first because a zero byte counts as ASCII and would pass the checks below.
  if (bytes.find('\0') != std::string::npos) {
    result.readOnly = true;
    result.problem = "文件含有零字节，以只读方式打开，不会保存。";
    return result;
  }
  // UTF-8 is tried before GBK because many UTF-8 texts also decode as GBK, into wrong characters.
  // Pure ASCII falls through and is reported as Gbk.
  if (!isAscii(bytes) && isValidUtf8(bytes)) {
    result.encoding = TextEncoding::Utf8;
    result.utf8 = bytes;
    return result;
  }
  if (auto text = decodeGbk(bytes)) {
    result.utf8 = std::move(*text);
    return result;
  }
  result.readOnly = true;
  result.problem = "文件既不是 GBK 也不是 UTF-8 编码，以只读方式打开，不会保存。";
  return result;
}

SourceText readSourceFile(const std::string& path) {
  auto bytes = readFileBytes(path);
  if (!bytes) {
    SourceText result;
    result.problem = "无法读取文件：" + path;
    return result;
  }
  return decodeSourceBytes(*bytes);
}

std::optional<std::string> encodeSourceText(const std::string& utf8, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) {
    if (!isValidUtf8(utf8)) return std::nullopt;
    return utf8;
  }
  return encodeGbk(utf8);
}

bool writeSourceFile(const std::string& path, const std::string& utf8, TextEncoding encoding) {
  auto bytes = encodeSourceText(utf8, encoding);
  if (!bytes) return false;
  return writeFileAtomic(path, *bytes);
}

std::optional<std::string> readFileBytes(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  // The size is only a hint for the buffer; the loop reads until the end of the file.
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

namespace {

// write may take fewer bytes than asked, so each round goes on from `done`; an interrupted call is
// repeated.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool writeFileAtomic(const std::string& path, const std::string& bytes) {
  std::string folder = ".";
  std::string name = path;
  if (auto slash = path.rfind('/'); slash != std::string::npos) {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
  if (name.empty()) return false;
  // "src/A.tq" gets "src/.A.tq.saving-XXXXXX", whose last six letters mkstemp fills in. Sharing
  // the folder lets rename swap the file in one step.
  std::string temp = (folder == "/" ? "" : folder) + "/." + name + ".saving-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;

  // Keep the permissions of the file being replaced; new files get the usual ones.
  struct stat st {};
  mode_t mode = 0644;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    mode = st.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so the old mask goes straight back. A mask of 022
    // gives a new file 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // mkstemp opens the file to its owner alone, hence fchmod. fsync comes before the rename so that
  // the target's name does not lead to data still missing from the disk.
  bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  // close stands on the left so that it runs even after a failure; it can itself report a failed
  // write.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace tovaro
