/*
 * Carries out the translate and run commands, turning each failure of its own into one line on
 * standard error and an exit code. A run goes in a fixed order: load the source, find the JDK, set
 * the environment, make a temporary folder, compile into it, then start the class from it. Loading
 * comes first, so a bad source is reported even on a machine without a JDK.
 */
#include "cli/tqc_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/child_process.h"
#include "cli/temp_folder.h"
#include "common/core/java_home.h"
#include "common/core/source_file.h"
#include "runner/core/command_lines.h"
#include "translate/replace_subtext.h"
#include "translate/translate_file.h"

namespace tovaro::tqc {
namespace {

std::string quoted(const std::string& path) { return "'" + path + "'"; }

std::string fileName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why a source file could not be used, as one line.
std::string whyUnusable(const std::string& path, bool read) {
  // The reason is found by probing the path again, so it describes the file as it is now; when all
  // three probes succeed, the message carries no reason.
  if (!read) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "cannot read " + quoted(path) + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "cannot read " + quoted(path) + ": it is a folder";
    if (::access(path.c_str(), R_OK) != 0) return "cannot read " + quoted(path) + ": " + std::strerror(errno);
    return "cannot read " + quoted(path);
  }
  // Zero bytes are looked for first because decodeSourceBytes also refuses them before it tries
  // either encoding.
  auto bytes = readFileBytes(path);
  if (bytes && bytes->find('\0') != std::string::npos)
    return "cannot decode " + quoted(path) + ": it contains zero bytes";
  return "cannot decode " + quoted(path) + ": it is neither GBK nor UTF-8 text";
}

bool writeToStandardOutput(const std::string& text) {
  // fwrite may only have filled the buffer, so without the flush a full disk or closed pipe would
  // go unnoticed here.
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// The compiler and the program get the JDK that was found, and a UTF-8
// locale unless one is inherited, so Chinese text and class names work.
void prepareEnvironment(const std::string& javaHome) {
  ::setenv("JAVA_HOME", javaHome.c_str(), 1);
  // One non-empty value among the three is enough to leave the locale alone; an empty one counts
  // as unset.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return;
  }
  ::setenv("LC_ALL", "C.UTF-8", 1);
}

}  // namespace

int fail(int exitCode, const std::string& message) {
  std::fprintf(stderr, "tqc: %s\n", message.c_str());
  return exitCode;
}

int translateCommand(const std::string& sourcePath, const std::optional<std::string>& outputPath) {
  TranslatedSource source = translateSourceFile(sourcePath, classNameFromFileName(fileName(sourcePath)));
  if (!source.ok()) return fail(kExitBadInput, whyUnusable(sourcePath, source.read));
  if (!outputPath) {
    if (!writeToStandardOutput(source.java)) return fail(kExitBadInput, "cannot write to standard output");
    return 0;
  }
  if (!writeSourceFile(*outputPath, source.java, source.encoding))
    return fail(kExitBadInput, "cannot write " + quoted(*outputPath));
  return 0;
}

int runCommand(const std::string& path, const std::vector<std::string>& programArguments) {
  const bool dialect = isDialectFile(path);
  // The .tq test ignores case but this one does not: A.TQ is accepted, while A.JAVA is a usage
  // error.
  if (!dialect && !path.ends_with(".java"))
    return fail(kExitUsage, "run takes a .tq or .java file, not " + quoted(path));

  // The class is named after the file, as javac requires of a public class.
  const std::string className =
      dialect ? classNameFromFileName(fileName(path)) : replaceSubtext(fileName(path), ".java", "");
  TranslatedSource source;
  if (dialect) {
    source = translateSourceFile(path, className);
  } else {
    // A Java file is read only to learn its encoding and to turn away text that cannot be decoded;
    // source.java stays empty, since javac gets the original path.
    SourceText text = readSourceFile(path);
    source.read = text.readable;
    source.decoded = text.readable && !text.readOnly;
    source.encoding = text.encoding;
  }
  if (!source.ok()) return fail(kExitBadInput, whyUnusable(path, source.read));

  auto javaHome = findJavaHome();
  if (!javaHome) return fail(kExitBadInput, "no JDK found: set JAVA_HOME, or put javac on the PATH");
  prepareEnvironment(*javaHome);

  // As a local, the folder outlives both child processes below and goes on every return, early
  // ones included.
  TempFolder build("tqc-");
  if (!build.made()) return fail(kExitBadInput, "cannot make a temporary folder: " + build.problem());
  std::string javaFile = path;
  if (dialect) {
    javaFile = build.path() + "/" + className + ".java";
    // The encoding used here must be the one passed to javacArguments below, or javac would
    // misread non-ASCII text.
    if (!writeSourceFile(javaFile, source.java, source.encoding))
      return fail(kExitBadInput, "cannot write " + quoted(javaFile));
  }

  std::vector<std::string> javac = {*javaHome + "/bin/javac"};
  for (std::string& option : javacArguments(source.encoding)) javac.push_back(std::move(option));
  javac.insert(javac.end(), {"-d", build.path(), notAnOption(javaFile)});
  int compiled = runChildProcess(javac);
  if (compiled != 0) return compiled;

  std::vector<std::string> java = {*javaHome + "/bin/java", "-cp", build.path(), className};
  java.insert(java.end(), programArguments.begin(), programArguments.end());
  return runChildProcess(java);
}

}  // namespace tovaro::tqc
