// Compiler messages in the output pane lead to their source lines: a click
// or Enter on one, F4 and Shift+F4 to step through them.
#include <QKeySequence>
#include <QShortcut>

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
  auto shortcut = [this](const QKeySequence& keys, int direction) {
    auto* s = new QShortcut(keys, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, [this, direction] { m_errorLinks->step(direction); });
  };
  shortcut(QKeySequence(Qt::Key_F4), 1);
  shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), -1);
}

}  // namespace tovaro
