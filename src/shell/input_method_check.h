// At start-up: whether the environment asks for an input method Qt cannot
// load (fcitx without its Qt 6 module).
#pragma once

#include <QString>

namespace tovaro {

// The line for the output pane, or an empty text when all is well.
QString inputMethodProblem();

}  // namespace tovaro
