// The processes of a run: the build shell, everything descended from it, and
// every process carrying the run's mark in its environment together with its
// descendants. The mark finds the programs that left the shell's process
// group or session and were orphaned: the IDE is a child subreaper, so they
// come back to it as its children, and only the mark tells them from the
// IDE's own children (the compile server).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace tovaro {

// The environment variable that marks a run's processes.
extern const char* const kRunMarkVariable;  // "TOVARO_RUN"

struct ProcessEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  bool zombie = false;  // ended, waiting to be reaped
};

// Pure: the run's processes in `table` (zombies included): `shell` and its
// descendants, and every child of `self` for which `marked` holds, with its
// descendants.
std::vector<pid_t> selectRunProcesses(const std::vector<ProcessEntry>& table, pid_t shell, pid_t self,
                                      const std::function<bool(pid_t)>& marked);

// The processes now on the system, as far as they can be read.
std::vector<ProcessEntry> readProcessTable();
// Whether the process's environment holds `variable=value`.
bool processHasVariable(pid_t pid, const std::string& variable, const std::string& value);

}  // namespace tovaro
