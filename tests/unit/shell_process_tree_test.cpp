// Which processes belong to a run: the shell's descendants and the run's
// orphans (children of the IDE: marked, or started since the shell and not
// spared) with theirs; nothing else of the IDE's.
#include "runner/core/shell_process_tree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>

using namespace tovaro;

TEST(ShellProcessTree, TheShellsDescendantsAndMarkedOrphansOnly) {
  const pid_t ide = 100, shell = 200;
  const std::vector<ProcessEntry> table = {
      // pid, parent, zombie, start time (the shell started at 50), session
      {1, 0, false, 0, 1},             // init
      {ide, 1, false, 10, 90},         // the IDE, in session 90
      {shell, ide, false, 50, shell},  // the run's shell (exec'd into the program), a session of its own
      {201, shell, false, 51, shell},  // a program it started
      {202, 201, false, 52, 202},      // and that one's child, in a session of its own
      {203, shell, true, 53, shell},   // a zombie of the run
      {300, ide, false, 54, 300},      // an orphan of the run, re-parented to the IDE: marked
      {301, 300, false, 55, 300},      // its child
      {310, ide, false, 50, shell},    // an orphan that cleared its environment (env -i): unmarked, not older
      {311, 310, false, 60, shell},    // its child
      {400, ide, false, 20, 400},      // a compile server the IDE started before the run
      {401, 400, false, 21, 400},      // its child
      {410, ide, false, 70, 410},      // a compile server started during the run: spared
      {420, ide, false, 49, 420},      // another child of the IDE's, older than the shell
      {430, ide, false, 80, 90},       // a helper of the IDE's libraries, in the IDE's session
      {500, 1, false, 56, 500},        // marked, but never the IDE's: not found this way
      {600, 1, false, 57, 600},        // unrelated
  };
  const std::set<pid_t> marks = {shell, 201, 300, 500};
  auto marked = [&](pid_t pid) { return marks.count(pid) > 0; };
  auto spared = [](pid_t pid) { return pid == 400 || pid == 410; };
  std::vector<pid_t> run = selectRunProcesses(table, shell, ide, marked, spared);
  std::sort(run.begin(), run.end());
  EXPECT_EQ(run, (std::vector<pid_t>{shell, 201, 202, 203, 300, 301, 310, 311}));

  // A shell that has gone: its orphans are found by their mark.
  std::vector<ProcessEntry> gone = {{ide, 1, false, 10, 90},
                                    {201, ide, false, 51, shell},
                                    {202, 201, false, 52, 202},
                                    {400, ide, false, 20, 400}};
  run = selectRunProcesses(gone, shell, ide, marked, spared);
  std::sort(run.begin(), run.end());
  EXPECT_EQ(run, (std::vector<pid_t>{201, 202}));

  // A shell reaped when its program ended: its start time, kept, finds the
  // unmarked orphans too; its pid (0 then) finds nothing.
  std::vector<ProcessEntry> reaped = {{ide, 1, false, 10, 90},
                                      {310, ide, false, 50, 200},
                                      {420, ide, false, 49, 420},
                                      {400, ide, false, 60, 400}};
  run = selectRunProcesses(reaped, 0, ide, marked, spared, 50);
  EXPECT_EQ(run, (std::vector<pid_t>{310}));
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
  auto parent =
      std::find_if(table.begin(), table.end(), [](const ProcessEntry& e) { return e.pid == ::getppid(); });
  ASSERT_NE(parent, table.end());
  EXPECT_GT(self->startTime, 0u);
  EXPECT_GE(self->startTime, parent->startTime);
  EXPECT_EQ(self->session, ::getsid(0));
  EXPECT_EQ(processStartTime(::getpid()), self->startTime);
  EXPECT_EQ(processStartTime(0), std::nullopt);
  EXPECT_TRUE(processHasVariable(::getpid(), "PATH", std::getenv("PATH")));
  EXPECT_FALSE(processHasVariable(::getpid(), "PATH", std::string(std::getenv("PATH")) + "x"));
}
