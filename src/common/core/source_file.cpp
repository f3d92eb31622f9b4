#include "common/core/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/core/process_umask.h"
#include "common/core/text_utils.h"
#include "common/core/texts.h"
#include "common/core/unique_handles.h"

namespace tovaro {

bool isDialectFile(std::string_view path) { return endsWithIgnoringCase(path, ".tq"); }

const char* encodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "UTF-8" : "GB18030";
}

SourceText decodeSourceBytes(const std::string& bytes) {
  SourceText result;
  result.readable = true;
  if (bytes.find('\0') != std::string::npos) {
    result.readOnly = true;
    result.problem = "文件含有零字节，以只读方式打开，不会保存。";
    return result;
  }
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

namespace {

struct InjectedFailure {
  FileStep step = FileStep::Read;
  std::string path;
  int error = 0;
};
InjectedFailure injected;

// The error a test asked for at this step, once; else 0.
int injectedError(FileStep step, const std::string& path) {
  if (injected.error == 0 || injected.step != step || injected.path != path) return 0;
  int error = injected.error;
  injected.error = 0;
  return error;
}

// Sets `*error` (when given) and gives false or nullopt, for one-line returns.
bool fail(int* error, int value) {
  if (error) *error = value;
  return false;
}

// Writes all of `bytes`; 0 or the errno value of the failed write.
int writeAll(int fd, const std::string& bytes, int injectedError) {
  size_t done = 0;
  size_t end = bytes.size();
  if (injectedError != 0) end /= 2;  // a disk that fills up half way
  while (done < end) {
    ssize_t n = ::write(fd, bytes.data() + done, end - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return injectedError;
}

}  // namespace

void failNextFileStep(FileStep step, const std::string& path, int error) { injected = {step, path, error}; }

bool writeSourceFile(const std::string& path, const std::string& utf8, TextEncoding encoding, int* error) {
  auto bytes = encodeSourceText(utf8, encoding);
  if (!bytes) return fail(error, EILSEQ);
  return writeFileAtomic(path, *bytes, error);
}

std::optional<std::string> readFileBytes(const std::string& path, int* error) {
  if (int e = injectedError(FileStep::Read, path)) {
    fail(error, e);
    return std::nullopt;
  }
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    fail(error, errno);
    return std::nullopt;
  }
  struct stat st {};
  int problem = 0;
  if (::fstat(fd.get(), &st) != 0)
    problem = errno;
  else if (S_ISDIR(st.st_mode))
    problem = EISDIR;
  else if (!S_ISREG(st.st_mode))
    problem = EINVAL;
  std::string bytes;
  if (problem == 0) {
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        problem = errno;
        break;
      }
      if (n == 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  if (problem != 0) {
    fail(error, problem);
    return std::nullopt;
  }
  return bytes;
}

bool writeFileAtomic(const std::string& requestedPath, const std::string& bytes, int* error) {
  // Through a symbolic link the file it names is replaced, so the link stays.
  std::string path = requestedPath;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char* target = ::realpath(path.c_str(), nullptr);
    if (!target) return fail(error, errno);  // a dangling link or a loop: saving would break it
    path = target;
    std::free(target);
  }
  std::string folder = ".";
  std::string name = path;
  if (auto slash = path.rfind('/'); slash != std::string::npos) {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
  if (name.empty()) return fail(error, EISDIR);

  // Keep the permissions of the file being replaced; new files get the usual ones.
  struct stat st {};
  mode_t mode = 0644;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail(error, EISDIR);
    if (!S_ISREG(st.st_mode)) return fail(error, EINVAL);
    mode = st.st_mode & 07777;
  } else {
    mode = 0666 & ~processUmask();
  }

  if (int e = injectedError(FileStep::CreateTemporary, path)) return fail(error, e);
  std::string temp = (folder == "/" ? "" : folder) + "/." + name + ".saving-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(error, errno);

  // Each step's errno is taken right where the step fails.
  int problem = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (problem == 0) problem = writeAll(fd, bytes, injectedError(FileStep::Write, path));
  if (problem == 0 && ::fsync(fd) != 0) problem = errno;
  if (::close(fd) != 0 && problem == 0) problem = errno;
  if (problem == 0) problem = injectedError(FileStep::Rename, path);
  if (problem == 0 && ::rename(temp.c_str(), path.c_str()) != 0) problem = errno;
  if (problem != 0) {
    ::unlink(temp.c_str());
    return fail(error, problem);
  }
  // The rename itself reaches the disk with the folder (best effort: some
  // file systems cannot sync a folder).
  UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.valid()) ::fsync(folderFd.get());
  return true;
}

}  // namespace tovaro
