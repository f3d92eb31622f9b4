// The process's file-creation mask, read without changing it: umask() can
// only be read by setting it, and while it is set to something else every
// file another thread creates gets those modes.
#pragma once

#include <sys/types.h>

namespace tovaro {

// From /proc/self/status ("Umask:"); 022, the usual mask, when that cannot
// be read.
mode_t processUmask();

}  // namespace tovaro
