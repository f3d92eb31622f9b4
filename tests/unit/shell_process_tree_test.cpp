// Which processes belong to a run: the shell's descendants and the marked
// orphans (children of the IDE) with theirs; nothing else of the IDE's.
#include "runner/core/shell_process_tree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>

using namespace tovaro;

TEST(ShellProcessTree, TheShellsDescendantsAndMarkedOrphansOnly) {
  const pid_t ide = 100, shell = 200;
  // pid, parent
  const std::vector<ProcessEntry> table = {
      {1, 0},              // init
      {ide, 1},            // the IDE
      {shell, ide},        // the run's shell (exec'd into the program)
      {201, shell},        // a program it started
      {202, 201},          // and that one's child, in a session of its own
      {203, shell, true},  // a zombie of the run
      {300, ide},          // an orphan of the run, re-parented to the IDE: marked
      {301, 300},          // its child
      {400, ide},          // the compile server: the IDE's own, unmarked
      {401, 400},          // its child
      {500, 1},            // marked, but never the IDE's: not found this way
      {600, 1},            // unrelated
  };
  const std::set<pid_t> marks = {shell, 201, 300, 500};
  std::vector<pid_t> run =
      selectRunProcesses(table, shell, ide, [&](pid_t pid) { return marks.count(pid) > 0; });
  std::sort(run.begin(), run.end());
  EXPECT_EQ(run, (std::vector<pid_t>{shell, 201, 202, 203, 300, 301}));

  // A shell that has gone: its orphans are found by their mark.
  std::vector<ProcessEntry> gone = {{ide, 1}, {201, ide}, {202, 201}, {400, ide}};
  run = selectRunProcesses(gone, shell, ide, [&](pid_t pid) { return marks.count(pid) > 0; });
  std::sort(run.begin(), run.end());
  EXPECT_EQ(run, (std::vector<pid_t>{201, 202}));
}

// The real table and environment: this process, its parent, and a variable
// of its environment found by its exact value.
TEST(ShellProcessTree, ReadsTheTableAndTheEnvironment) {
  std::vector<ProcessEntry> table = readProcessTable();
  auto self =
      std::find_if(table.begin(), table.end(), [](const ProcessEntry& e) { return e.pid == ::getpid(); });
  ASSERT_NE(self, table.end());
  EXPECT_EQ(self->parent, ::getppid());
  EXPECT_FALSE(self->zombie);
  EXPECT_TRUE(processHasVariable(::getpid(), "PATH", std::getenv("PATH")));
  EXPECT_FALSE(processHasVariable(::getpid(), "PATH", std::string(std::getenv("PATH")) + "x"));
}
