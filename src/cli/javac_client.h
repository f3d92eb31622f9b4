// tqc javac: the compile command of a run. It hands javac's arguments to the
// warm compile server and prints what the server's compiler printed, on the
// same streams, with its exit status. Whenever the server cannot give the
// answer a direct javac would (none running, a stale or foreign socket, no
// answer in time, killed while compiling, another setting), it becomes
// plain javac with the same arguments, so a compile never fails because of
// the server. The server writes no file itself: it sends the class files,
// and this client writes them once the exit status has arrived. So a client
// that gives up on a server that has taken its request (and closes the
// connection, which abandons that compile) never races it for the files, and
// a client killed by a stop leaves none.
#pragma once

#include <string>
#include <vector>

namespace tovaro::tqc {

// How long a server may take to take a request, and to send anything at all
// while it compiles (it sends a sign of life every second). A missing server
// or a stale socket is known at once; this is for a server that is there
// but busy, stopped, or (running at low priority) slow to be scheduled on a
// loaded machine.
inline constexpr int kServerAnswerMs = 1000;
inline constexpr int kServerSilenceMs = 10000;

// With TOVARO_COMPILE_SERVER=only a compile the server does not serve ends
// with this status and one line on standard error, instead of plain javac.
inline constexpr int kExitNotServed = 125;

// Never returns when it becomes javac; else the compiler's exit status.
int javacCommand(const std::vector<std::string>& arguments);

}  // namespace tovaro::tqc
