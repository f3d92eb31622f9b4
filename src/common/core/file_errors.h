// The user's words for why a file could not be read or written.
#pragma once

#include <string>

namespace tovaro {

// A short Chinese reason for an errno value (UTF-8, no final punctuation),
// for a line of the output pane.
std::string fileErrorText(int error);

}  // namespace tovaro
