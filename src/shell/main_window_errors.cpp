// Compiler messages in the output pane lead to their source lines: a click
// or Enter on one, F4 and Shift+F4 to step through them.
#include "shell/error_links.h"
#include "shell/main_window.h"

namespace tovaro {

void MainWindow::setUpErrorLinks() {
  ErrorLinks::Parts parts;
  parts.pane = m_controls.outputPane;
  parts.tabs = m_tabs.get();
  parts.opener = m_opener.get();
  parts.lineMarker = m_lineMarker.get();
  parts.pipeline = m_pipeline.get();
  m_errorLinks = std::make_unique<ErrorLinks>(parts);
  // F4 reaches the window when the widget with the keys leaves it alone (a
  // drop-down list opens with it).
  installEventFilter(m_errorLinks.get());
}

}  // namespace tovaro
