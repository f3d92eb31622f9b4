// The one style sheet of the main window and its controls.
#pragma once

#include <QString>

namespace tovaro {

QString mainWindowStyleSheet();

}  // namespace tovaro
