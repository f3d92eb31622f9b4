// Compiler messages in the output pane lead to their source lines: a click
// or Enter on one, F4 and Shift+F4 to step through them.
#include "shell/error_links.h"
#include "shell/main_window.h"

namespace tovaro {

void MainWindow::setUpErrorLinks() {
  ErrorLinks::Parts parts;
  parts.pane = controls_.outputPane;
  parts.tabs = tabs_.get();
  parts.opener = opener_.get();
  parts.lineMarker = lineMarker_.get();
  parts.pipeline = pipeline_.get();
  errorLinks_ = std::make_unique<ErrorLinks>(parts);
  // F4 reaches the window when the widget with the keys leaves it alone (a
  // drop-down list opens with it).
  installEventFilter(errorLinks_.get());
}

}  // namespace tovaro
