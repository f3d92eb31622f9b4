/*
 * Decides whether a folder offers JavaFX by looking for its jar files on disk. Nothing is
 * remembered between searches, so a folder added later is found by the next one.
 */
#include "runner/core/javafx_modules.h"

#include <sys/stat.h>

namespace tovaro {

const char* const kSystemJavaFxFolder = "/usr/share/openjfx/lib";
const char* const kJavaFxModuleNames = "javafx.controls,javafx.fxml";
const char* const kNoJavaFxNotice =
    "未找到 JavaFX，无法运行窗口程序：请安装 openjfx（sudo apt-get install openjfx），"
    "或把 JavaFX 的模块文件夹放在运行目录的 Match/javafx/lib 下。";

namespace {

bool isFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links: a link to a jar counts, a dangling one does not.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool holdsJavaFxModules(const std::string& folder) {
  // javafx.controls needs javafx.graphics and javafx.base beside it.
  for (const char* module : {"javafx.base", "javafx.graphics", "javafx.controls", "javafx.fxml"})
    if (!isFile(folder + "/" + module + ".jar")) return false;
  return true;
}

std::optional<std::string> findJavaFxModules(const std::string& runDir, const std::string& systemFolder) {
  std::string bundled = runDir + "/Match/javafx/lib";
  if (holdsJavaFxModules(bundled)) return bundled;
  // An empty folder name would otherwise turn into paths in the root folder, such as
  // "/javafx.base.jar".
  if (!systemFolder.empty() && holdsJavaFxModules(systemFolder)) return systemFolder;
  return std::nullopt;
}

}  // namespace tovaro
