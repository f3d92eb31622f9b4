/*
 * Maps errno values to fixed Chinese phrases, grouping codes that mean the same to a user, and
 * falls back to strerror for the rest.
 */
#include "common/core/file_errors.h"

#include <cerrno>
#include <cstring>

namespace tovaro {

std::string fileErrorText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "磁盘空间不足";
    case EACCES:
    case EPERM:
      return "没有权限";
    case EROFS:
      return "文件系统只读";
    case ENOENT:
      return "文件或文件夹不存在";
    case ENOTDIR:
      return "路径中有一部分不是文件夹";
    case EISDIR:
      return "这是文件夹，不是文件";
    // readFileBytes and writeFileAtomic report this for a FIFO, device or socket.
    case EINVAL:
      return "不是普通文件";
    case EFBIG:
      return "文件超出允许的大小";
    case EILSEQ:
      return "文本中有无法按文件编码保存的字符";
    case ENAMETOOLONG:
      return "文件名太长";
    case EMFILE:
    case ENFILE:
      return "打开的文件太多";
    case EIO:
      return "磁盘读写出错";
    default:
      return std::string("系统错误：") + std::strerror(error);
  }
}

}  // namespace tovaro
