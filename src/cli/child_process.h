// Running a program as a child of tqc, with tqc's own standard input, output
// and error.
#pragma once

#include <string>
#include <vector>

namespace tovaro {

// Starts argv[0] (a path, no search) with the arguments as given, never
// through a shell, and waits for it. Returns its exit code, 128 + the
// signal that ended it, or 127 when it could not be started (with a line on
// standard error). While it runs, Ctrl-C and Ctrl-\ are left to the child,
// and a SIGTERM or SIGHUP sent to tqc is passed on to it, so that tqc
// always gets to clean up after it.
int runChildProcess(const std::vector<std::string>& argv);

}  // namespace tovaro
