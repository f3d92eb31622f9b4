// Compiler messages in the output pane as links: a click on a message (or
// Enter on it) shows the source tab it names — for a translated unit the
// dialect file it came from, whose lines are the Java file's — and puts the
// caret and the line marker on its line. A running program's stack trace
// lines ("at 求和.main(求和.java:12)") lead to their lines the same way. F4 and Shift+F4 step through the
// messages (install the object as an event filter on the window for them).
// A message naming a file that does not exist does nothing.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "runner/core/message_links.h"

namespace tovaro {

class FileOpener;
class LineMarker;
class OutputPane;
class RunPipeline;
class TabDocuments;

class ErrorLinks : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    OutputPane* pane = nullptr;
    TabDocuments* tabs = nullptr;
    FileOpener* opener = nullptr;
    LineMarker* lineMarker = nullptr;
    const RunPipeline* pipeline = nullptr;
    // Steps through the marks of the check while typing (+1 or -1) when the
    // pane holds no message to step to. Optional.
    std::function<void(int)> stepMarks;
  };
  explicit ErrorLinks(const Parts& parts, QObject* parent = nullptr);

  // Follows the message in the pane's line `block`; false when the line is
  // none or its file cannot be shown.
  bool follow(int block);
  // The next (+1) or previous (-1) message after the one followed last,
  // around the end; it is selected in the pane and followed. With no
  // message in the pane, the editor's check marks are stepped through.
  void step(int direction);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<MessageLink> linkAt(int block) const;
  // The file a message names, as a tab shows it; "" for a bare name that
  // is no file of ours.
  std::string sourceFor(const std::string& file) const;
  std::string sourceNamed(const std::string& name) const;
  int tabShowing(const std::string& path) const;

  Parts parts_;
  int lastBlock_ = -1;  // the message followed last
  QString lastText_;    // its text, to notice a pane emptied since
};

}  // namespace tovaro
