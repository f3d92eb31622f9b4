// Compiler messages in the output pane lead to their source lines: a click
// or Enter on one, F4 and Shift+F4 to step through them (or through the
// marks of the check while typing when the pane holds none).
#include <QComboBox>

#include "assist/typing_check.h"
#include "common/core/run_directory.h"
#include "project/build_options_bar.h"
#include "runner/core/compile_server_launcher.h"
#include "runner/core/compile_server_place.h"
#include "runner/core/javafx_modules.h"
#include "runner/run_pipeline.h"
#include "shell/error_links.h"
#include "shell/main_window.h"
#include "shell/main_window_run_host.h"

namespace tovaro {

void MainWindow::setUpErrorLinks() {
  ErrorLinks::Parts parts;
  parts.pane = controls_.outputPane;
  parts.tabs = tabs_.get();
  parts.opener = opener_.get();
  parts.lineMarker = lineMarker_.get();
  parts.pipeline = pipeline_.get();
  parts.stepMarks = [this](int direction) {
    if (typingCheck_) typingCheck_->step(direction);
  };
  errorLinks_ = std::make_unique<ErrorLinks>(parts);
  // F4 reaches the window when the widget with the keys leaves it alone (a
  // drop-down list opens with it).
  installEventFilter(errorLinks_.get());
}

// Checks while typing go to the same warm compiler as the runs' compiles.
void MainWindow::setUpTypingCheck(const std::string& javacRealPath) {
  TypingCheck::Parts parts;
  parts.tabs = tabs_.get();
  parts.projectKind = [this] { return runHost_->projectKind(); };
  parts.javacRealPath = javacRealPath;
  parts.workingFolder = realPath(runDirectory());
  parts.environment = pipeline_->runEnvironment().overrides();
  parts.javaFxFolder = findJavaFxModules(runDirectory()).value_or("");
  parts.startServer = [this] { compileServer_->ensureStarted(runDirectory()); };
  typingCheck_ = std::make_unique<TypingCheck>(parts);
  // A window program sees JavaFX: another kind is another check.
  connect(buildOptions_->kindBox(), &QComboBox::currentTextChanged, typingCheck_.get(),
          &TypingCheck::recheck);
}

}  // namespace tovaro
