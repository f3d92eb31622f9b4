#include "translate/translate_file.h"

#include <filesystem>
#include <system_error>

#include "translate/replace_subtext.h"
#include "translate/translate_source.h"

namespace tovaro {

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
  result.source = translateSourceFile(sourcePath, className);
  result.javaPath = folder + "/" + className + ".java";
  std::error_code error;
  std::filesystem::create_directories(folder, error);  // an existing folder is no error
  result.written = writeSourceFile(result.javaPath, result.source.java, result.source.encoding);
  return result;
}

}  // namespace tovaro
