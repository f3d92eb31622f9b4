// tqc: translate, compile and run dialect programs without the IDE.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/javac_client.h"
#include "cli/tqc_commands.h"

using namespace tovaro::tqc;

namespace {

// The exit codes listed at the end repeat the values of kExitBadInput and kExitUsage, so change
// them together.
constexpr const char* kHelp =
    "Usage:\n"
    "  tqc translate FILE.tq [-o OUT.java]\n"
    "      Translate a dialect file into Java. Prints the Java text as UTF-8, or\n"
    "      writes it to OUT.java in the source file's encoding (GBK or UTF-8).\n"
    "  tqc run FILE.tq|FILE.java [ARG...]\n"
    "      Translate a dialect file (a Java file is taken as it is), compile it\n"
    "      with the JDK and run it with the given arguments, passing standard\n"
    "      input, output and error through. The JDK is Match/k next to tqc, else\n"
    "      $JAVA_HOME, else the one whose javac is on the PATH.\n"
    "  tqc javac [JAVAC-ARGUMENT...]\n"
    "      Compile as javac (the first on the PATH) with these arguments would,\n"
    "      on the warm compile server when one serves, else with javac itself.\n"
    "      Prints what javac prints and exits with its status.\n"
    "  tqc --help\n"
    "      Show this text.\n"
    "\n"
    "The class name is the file name with every \".tq\" (\".java\") removed.\n"
    "Exit status: the program's, or the compiler's when compiling fails;\n"
    "1 when a file cannot be read, decoded or written or no JDK is found;\n"
    "2 for a wrong command line.\n";

int usageError(const std::string& message) { return fail(kExitUsage, message + " (see tqc --help)"); }

// A lone "-" is not an option, so it is taken as a file name.
bool isOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

// The file and -o may come in either order: "a.tq -o b.java" and "-o b.java a.tq" give the same
// call. The first argument that does not fit ends the parsing, before any file is touched.
int translate(const std::vector<std::string>& args) {
  std::optional<std::string> source;
  std::optional<std::string> output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      // This must come before ++i below, which would step past the end when -o is the last
      // argument.
      if (i + 1 == args.size()) return usageError("option -o needs a file name");
      if (output) return usageError("option -o is given twice");
      // Taking the next argument here means it is never tested as an option, so "-o -x" names an
      // output file "-x".
      output = args[++i];
    } else if (isOption(args[i])) {
      return usageError("unknown option '" + args[i] + "'");
    } else if (source) {
      return usageError("translate takes one file, '" + args[i] + "' is one too many");
    } else {
      source = args[i];
    }
  }
  if (!source) return usageError("translate needs a file");
  return translateCommand(*source, output);
}

// Everything after the file belongs to the program.
int run(const std::vector<std::string>& args) {
  if (args.empty()) return usageError("run needs a file");
  // Only the first argument is tested, so in "run a.tq -o x" both -o and x reach the program.
  if (isOption(args[0])) return usageError("unknown option '" + args[0] + "'");
  return runCommand(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usageError("no command given");
  const std::string command = args[0];
  // With the command gone, args holds just what follows it, which is what translate and run expect
  // at index 0.
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (command == "translate") return translate(args);
  if (command == "run") return run(args);
  if (command == "javac") return tovaro::tqc::javacCommand(args);
  // This has to follow the help test, because --help and -h also count as options; the two
  // messages differ only in wording, and both end in kExitUsage.
  if (isOption(command)) return usageError("unknown option '" + command + "'");
  return usageError("unknown command '" + command + "'");
}
