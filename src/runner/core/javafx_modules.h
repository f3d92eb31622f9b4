// Finding JavaFX for window programs: the module folder that holds the
// JavaFX jars, looked up like the JDK: the run directory's own copy first
// (Match/javafx/lib, the layout of a JavaFX SDK), then the system's
// (Debian's openjfx package).
#pragma once

#include <optional>
#include <string>

namespace tovaro {

extern const char* const kSystemJavaFxFolder;  // "/usr/share/openjfx/lib"
extern const char* const kJavaFxModuleNames;   // "javafx.controls,javafx.fxml"
extern const char* const kNoJavaFxNotice;      // one plain line for the output pane

// True when `folder` holds the modules a window program needs.
bool holdsJavaFxModules(const std::string& folder);

// `systemFolder` is passed in so the search is testable.
std::optional<std::string> findJavaFxModules(const std::string& runDir,
                                             const std::string& systemFolder = kSystemJavaFxFolder);

}  // namespace tovaro
