// The three shell command lines of a run, built in one place, and the
// rewriting of their echoes into progress texts. The shell echoes every line
// it reads, so the search texts are exactly the lines that were sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/core/source_file.h"

namespace tovaro {

// POSIX single quoting: the result is one shell word whose value is `text`,
// whatever characters it holds (' becomes '\'').
std::string shellQuote(std::string_view text);

// `path` as a program's argument: a relative path that starts with '-' gets
// "./" before it, so it is never read as an option.
std::string notAnOption(const std::string& path);

// The compiler's options for every compile, before the file and any module
// options: the file's encoding, and Chinese messages so that "错误:" can be
// counted. Used by the run's shell line and by `tqc run`.
std::vector<std::string> javacArguments(TextEncoding encoding);

// The part of `path` up to and including its last '/', or "" without one.
std::string directoryOf(std::string_view path);

// `text` with every occurrence of `search` removed.
std::string removeAll(std::string text, std::string_view search);

// What one compile-and-run is made of.
struct RunUnit {
  std::string javaFile;                       // the file given to javac
  TextEncoding encoding = TextEncoding::Gbk;  // that file's encoding
  std::string folder;                         // the folder changed to before running
  std::string className;                      // the class given to java
  std::string javaFxFolder;                   // a window program's JavaFX modules, else ""
  // The warm compiler's client (tqc) the compile line goes through, as
  // "'CLIENT' javac ..."; empty: javac itself.
  std::string compileClient;
  // A debug run's extra words (plain words, never quoted): the compiler's
  // before the file, the launcher's before the class.
  std::vector<std::string> javacOptions;
  std::vector<std::string> javaOptions;
  bool operator==(const RunUnit&) const = default;
};

// A plain Java file of a file tab: compiled where it lies, run from its folder
// under its title without ".java".
RunUnit tabRunUnit(const std::string& path, const std::string& title, TextEncoding encoding);
// A translated unit: `translatedFolder` ends in '/' and holds className + ".java".
RunUnit translatedRunUnit(const std::string& translatedFolder, const std::string& className,
                          TextEncoding encoding);

// The three lines sent to the shell, in order: compile, change folder, run.
// The run line replaces the shell by the program (exec), so after the program
// ends no shell is left to read what was typed for it. A unit with a JavaFX
// folder is compiled and run with its modules.
std::vector<std::string> commandLines(const RunUnit& unit);

// The progress texts that replace the echoes of the three lines.
extern const char* const kCompilingText;  // "@正在编译现行子程序>"
extern const char* const kChangingFolderText;
extern const char* const kRunningText;

struct EchoRewrite {
  std::string search;
  std::string replacement;
};

// The six rewrites of a chunk: the lines of the current tab's unit, then the
// lines of the translated unit; with a JavaFX folder, six more for the same
// units run as window programs.
std::vector<EchoRewrite> echoRewrites(const RunUnit& tab, const RunUnit& translated,
                                      const std::string& javaFxFolder = "");

// Replaces, in order, every occurrence of each search text in `chunk`.
// An echo split across two chunks stays as it is.
std::string rewriteCommandEchoes(std::string chunk, const std::vector<EchoRewrite>& rewrites);

}  // namespace tovaro
