// The processes of a run: the build shell, everything descended from it, and
// the run's orphans together with their descendants. The IDE is a child
// subreaper, so a program that left the shell's process group or session and
// was orphaned comes back to it as its child. Such a child belongs to the
// run when it carries the run's mark in its environment, or, when it has
// cleared its environment, when it was started after the shell (everything
// of a run is), is not in the IDE's own session (the shell has a session of
// its own, so nothing of a run can be; helpers the IDE's libraries start,
// such as a session bus launcher, can) and is not one the IDE spared (its
// compile servers).
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovaro {

// The environment variable that marks a run's processes.
extern const char* const kRunMarkVariable;  // "TOVARO_RUN"

struct ProcessEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  bool zombie = false;               // ended, waiting to be reaped
  unsigned long long startTime = 0;  // clock ticks after boot
  pid_t session = 0;
};

// Pure: the run's processes in `table` (zombies included): `shell` and its
// descendants, and every child of `self` for which `marked` holds or that
// started no earlier than the shell, outside the session of `self`, and is
// not `spared`, with its descendants.
// `shellStart` stands in for the shell's start time when the shell is not in
// the table (it has been reaped; `shell` is 0 then).
std::vector<pid_t> selectRunProcesses(const std::vector<ProcessEntry>& table, pid_t shell, pid_t self,
                                      const std::function<bool(pid_t)>& marked,
                                      const std::function<bool(pid_t)>& spared = {},
                                      std::optional<unsigned long long> shellStart = std::nullopt);

// The IDE's own children that no stop may touch (the compile servers it
// starts): registered when started, forgotten once reaped. Any thread.
void spareFromRuns(pid_t pid);
void forgetSpared(pid_t pid);
bool isSparedFromRuns(pid_t pid);

// The processes now on the system, as far as they can be read.
std::vector<ProcessEntry> readProcessTable();
// A process's start time (clock ticks after boot); nullopt when unreadable.
std::optional<unsigned long long> processStartTime(pid_t pid);
// Whether the process's environment holds `variable=value`.
bool processHasVariable(pid_t pid, const std::string& variable, const std::string& value);

}  // namespace tovaro
