/*
 * Reads a source file, translates it and writes the Java text, reporting failures in result
 * structs instead of throwing them itself. Read and decode problems stay in the inner
 * `source.problem`; folder and write problems go to the outer `problem`.
 */
#include "translate/translate_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "translate/replace_subtext.h"
#include "translate/translate_source.h"

namespace tovaro {

// Matches anywhere, not just at the end: "a.tqb.tq" gives "ab".
std::string classNameFromFileName(std::string_view fileName) { return replaceSubtext(fileName, ".tq", ""); }

TranslatedSource translateSourceFile(const std::string& sourcePath, std::string_view className) {
  SourceText text = readSourceFile(sourcePath);
  TranslatedSource result;
  result.read = text.readable;
  result.decoded = text.readable && !text.readOnly;
  result.encoding = text.encoding;
  result.problem = text.problem;
  if (result.ok()) result.java = translateSource(text.utf8, className);
  return result;
}

FolderTranslation translateFileIntoFolder(const std::string& sourcePath, const std::string& className,
                                          const std::string& folder) {
  FolderTranslation result;
  // Not checked for ok() here: an empty Java file can be written successfully, so `written` alone
  // does not mean the source was translated.
  result.source = translateSourceFile(sourcePath, className);
  result.javaPath = folder + "/" + className + ".java";
  std::error_code error;
  std::filesystem::create_directories(folder, error);  // an existing folder is no error
  if (error) {
    result.problem = "无法创建编译文件夹 " + folder + "：" + error.message() + "。";
    return result;
  }
  // Cleared so that an older error is not reported; still zero after a failed write, it selects
  // the encoding message.
  errno = 0;
  result.written = writeSourceFile(result.javaPath, result.source.java, result.source.encoding);
  if (!result.written) {
    // errno still holds the failed call's reason: nothing has run since.
    std::string reason = errno != 0 ? std::strerror(errno) : "无法编码";
    result.problem = "无法写入翻译后的文件 " + result.javaPath + "：" + reason + "。";
  }
  return result;
}

}  // namespace tovaro
