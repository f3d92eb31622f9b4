// The one style sheet of the main window and its controls, light or dark to
// go with the editor's colour scheme.
#pragma once

#include <QString>

namespace tovaro {

QString mainWindowStyleSheet(bool dark = false);

}  // namespace tovaro
