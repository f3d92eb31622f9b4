#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "common/core/unique_handles.h"
#include "runner/core/shell_process_tree.h"

namespace tovaro {

const char* const kRunMarkVariable = "TOVARO_RUN";

namespace {

// The whole of a small /proc file ("" when it cannot be read).
std::string readProcFile(const std::string& path) {
  std::string bytes;
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return bytes;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

// "PID (COMMAND) STATE PPID ...": the command may hold spaces and
// parentheses, so the fields after it are found from its last ')'.
bool parseStat(const std::string& stat, ProcessEntry& entry) {
  size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 4 > stat.size()) return false;
  char state = stat[close + 2];
  char* end = nullptr;
  long parent = std::strtol(stat.c_str() + close + 4, &end, 10);
  if (end == stat.c_str() + close + 4) return false;
  entry.parent = static_cast<pid_t>(parent);
  entry.zombie = state == 'Z' || state == 'X';
  // The session is the 6th field, the start time the 22nd; the parent was the 4th.
  char* group = nullptr;
  std::strtol(end, &group, 10);
  entry.session = static_cast<pid_t>(std::strtol(group, nullptr, 10));
  const char* field = end;
  for (int skip = 0; skip < 17 && field; ++skip) field = std::strchr(field + 1, ' ');
  if (field) entry.startTime = std::strtoull(field + 1, nullptr, 10);
  return true;
}

std::mutex sparedMutex;
std::set<pid_t>& sparedPids() {
  static std::set<pid_t> pids;
  return pids;
}

}  // namespace

std::vector<pid_t> selectRunProcesses(const std::vector<ProcessEntry>& table, pid_t shell, pid_t self,
                                      const std::function<bool(pid_t)>& marked,
                                      const std::function<bool(pid_t)>& spared,
                                      std::optional<unsigned long long> shellStart) {
  std::multimap<pid_t, pid_t> children;
  std::optional<pid_t> ownSession;
  for (const ProcessEntry& entry : table) {
    children.emplace(entry.parent, entry.pid);
    if (entry.pid == shell) shellStart = entry.startTime;
    if (entry.pid == self) ownSession = entry.session;
  }
  // A child of the IDE started since the shell, outside the IDE's session,
  // is the run's unless spared (an orphan that cleared its environment
  // carries no mark).
  auto orphanOfTheRun = [&](const ProcessEntry& entry) {
    if (marked(entry.pid)) return true;
    return shellStart && entry.startTime >= *shellStart && entry.session != ownSession &&
           !(spared && spared(entry.pid));
  };
  std::vector<pid_t> run;
  for (const ProcessEntry& entry : table) {
    if (entry.pid == shell || (entry.parent == self && orphanOfTheRun(entry))) run.push_back(entry.pid);
  }
  // Descendants, breadth first; the table is a tree, so nothing repeats.
  for (size_t i = 0; i < run.size(); ++i) {
    auto [first, last] = children.equal_range(run[i]);
    for (auto it = first; it != last; ++it) run.push_back(it->second);
  }
  return run;
}

std::optional<unsigned long long> processStartTime(pid_t pid) {
  ProcessEntry entry;
  if (!parseStat(readProcFile("/proc/" + std::to_string(pid) + "/stat"), entry)) return std::nullopt;
  return entry.startTime;
}

std::vector<ProcessEntry> readProcessTable() {
  std::vector<ProcessEntry> table;
  UniqueDir proc(::opendir("/proc"));
  if (!proc) return table;
  while (dirent* item = ::readdir(proc.get())) {
    char* end = nullptr;
    long pid = std::strtol(item->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    ProcessEntry entry;
    entry.pid = static_cast<pid_t>(pid);
    if (parseStat(readProcFile(std::string("/proc/") + item->d_name + "/stat"), entry))
      table.push_back(entry);
  }
  return table;
}

void spareFromRuns(pid_t pid) {
  std::lock_guard lock(sparedMutex);
  sparedPids().insert(pid);
}

void forgetSpared(pid_t pid) {
  std::lock_guard lock(sparedMutex);
  sparedPids().erase(pid);
}

bool isSparedFromRuns(pid_t pid) {
  std::lock_guard lock(sparedMutex);
  return sparedPids().count(pid) > 0;
}

bool processHasVariable(pid_t pid, const std::string& variable, const std::string& value) {
  std::string environment = readProcFile("/proc/" + std::to_string(pid) + "/environ");
  std::string wanted = variable + "=" + value;
  // NUL-separated entries.
  for (size_t at = 0; at < environment.size();) {
    size_t end = environment.find('\0', at);
    if (end == std::string::npos) end = environment.size();
    if (environment.compare(at, end - at, wanted) == 0) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace tovaro
