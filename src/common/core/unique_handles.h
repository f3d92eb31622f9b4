// Owners of C handles: each closes its handle exactly once, on every way out
// of the scope that holds it.
#pragma once

#include <dirent.h>
#include <iconv.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace tovaro {

// A file descriptor; -1 holds nothing.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Gives up the descriptor without closing it (for a close whose result counts).
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
// An open folder listing; null holds nothing.
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

// A conversion descriptor of iconv_open; invalid when the conversion is unknown.
class UniqueIconv {
 public:
  UniqueIconv(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  UniqueIconv(const UniqueIconv&) = delete;
  UniqueIconv& operator=(const UniqueIconv&) = delete;
  ~UniqueIconv() {
    if (valid()) ::iconv_close(cd_);
  }
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace tovaro
