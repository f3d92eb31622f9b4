// What the run pipeline needs from the main window.
#pragma once

#include <cstdint>
#include <string>

#include "common/core/source_file.h"

namespace tovaro {

class OutputPane;

class RunHost {
 public:
  virtual ~RunHost() = default;

  // The current file tab: its stored path ("" without one), its title (the
  // file name), its file's encoding, and whether its text differs from the
  // file on disk.
  virtual std::string currentTabPath() const = 0;
  virtual std::string currentTabTitle() const = 0;
  virtual TextEncoding currentTabEncoding() const = 0;
  virtual bool currentTabModified() const = 0;
  // Writes the current tab to its file; false (with the usual line in the
  // output pane saying why) when it cannot.
  virtual bool saveCurrentTab() = 0;
  // The text of BuildOptionsBar's project-kind box.
  virtual std::string projectKind() const = 0;

  virtual void setEditorReadOnly(bool readOnly) = 0;
  // The output pane beside the editor.
  virtual OutputPane& outputPane() = 0;
  // The caption of the error-count button: the count as a plain decimal number.
  virtual void showErrorCount(int64_t count) = 0;
  // The picture of the run button: the stop picture while running, else the run picture.
  virtual void showRunning(bool running) = 0;
  // Moves the caret to the 0-based line and the line marker with it.
  virtual void gotoAndMarkLine(int line) = 0;
};

}  // namespace tovaro
