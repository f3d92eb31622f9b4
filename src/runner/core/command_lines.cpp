/*
 * Builds the compile, change-folder and run lines of a unit and maps their echoes to progress
 * texts. Both uses go through commandLines(), because an echo is found only if the search text
 * equals the sent line byte for byte. Any change to quoting or spacing there therefore reaches the
 * rewriting as well.
 */
#include "runner/core/command_lines.h"

#include "common/core/text_utils.h"
#include "runner/core/javafx_modules.h"

namespace tovaro {

const char* const kCompilingText = "@正在编译现行子程序>";
const char* const kChangingFolderText = "@正在获取现行子程序路径>>";
const char* const kRunningText = "@开始运行被调试程序>>>";

namespace {

// Quoting alone does not stop a program from reading a leading '-' as an option: "-a.java" becomes
// './-a.java' inside the quotes.
std::string pathArgument(const std::string& path) { return shellQuote(notAnOption(path)); }

}  // namespace

std::string shellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added,
    // and a new one opened: it's becomes 'it'\''s'.
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}

std::string notAnOption(const std::string& path) { return path.starts_with("-") ? "./" + path : path; }

std::vector<std::string> javacArguments(TextEncoding encoding) {
  return {"-encoding", encodingName(encoding), "-J-Duser.language=zh", "-J-Duser.country=CN"};
}

// "/a/B.java" gives "/a/", keeping the slash so that a file name can be appended directly.
std::string directoryOf(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string removeAll(std::string text, std::string_view search) { return replaceSubtext(text, search, ""); }

RunUnit tabRunUnit(const std::string& path, const std::string& title, TextEncoding encoding) {
  return RunUnit{path, encoding, directoryOf(path), removeAll(title, ".java"), {}, {}, {}, {}};
}

RunUnit translatedRunUnit(const std::string& translatedFolder, const std::string& className,
                          TextEncoding encoding) {
  // The folder and file name are joined as they are, so the folder must bring its own final slash.
  return RunUnit{
      translatedFolder + className + ".java", encoding, translatedFolder, className, {}, {}, {}, {}};
}

std::vector<std::string> commandLines(const RunUnit& unit) {
  std::string modules;
  if (!unit.javaFxFolder.empty())
    modules = "--module-path " + shellQuote(unit.javaFxFolder) + " --add-modules " + kJavaFxModuleNames + " ";
  std::string compile = unit.compileClient.empty() ? "javac " : shellQuote(unit.compileClient) + " javac ";
  for (const std::string& option : javacArguments(unit.encoding)) compile += option + " ";  // plain words
  // These words go in unquoted, so one with a space or shell character would be split or
  // interpreted.
  for (const std::string& option : unit.javacOptions) compile += option + " ";
  compile += modules + pathArgument(unit.javaFile);
  std::string run = "exec java ";
  for (const std::string& option : unit.javaOptions) run += option + " ";
  return {compile, "cd " + pathArgument(unit.folder), run + modules + shellQuote(unit.className)};
}

std::vector<EchoRewrite> echoRewrites(const RunUnit& tab, const RunUnit& translated,
                                      const std::string& javaFxFolder) {
  const char* progress[] = {kCompilingText, kChangingFolderText, kRunningText};
  std::vector<RunUnit> units = {tab, translated};
  if (!javaFxFolder.empty())
    for (RunUnit unit : {tab, translated}) {
      // The loop variable is a copy, so the plain units already in the list keep their empty
      // JavaFX folder.
      unit.javaFxFolder = javaFxFolder;
      units.push_back(unit);
    }
  std::vector<EchoRewrite> rewrites;
  for (const RunUnit& unit : units) {
    auto lines = commandLines(unit);
    // Pairs by position: the progress texts must stay in the order in which commandLines() returns
    // its lines.
    for (size_t i = 0; i < lines.size(); ++i) rewrites.push_back({lines[i], progress[i]});
  }
  return rewrites;
}

std::string rewriteCommandEchoes(std::string chunk, const std::vector<EchoRewrite>& rewrites) {
  for (const auto& r : rewrites)  // most chunks hold no echo: copy only where one is
    if (chunk.find(r.search) != std::string::npos) chunk = replaceSubtext(chunk, r.search, r.replacement);
  return chunk;
}

}  // namespace tovaro
