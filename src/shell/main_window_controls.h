// The controls of the main window, created at their design places under
// their names (objectName).
#pragma once

class QLabel;
class QFrame;
class QPushButton;
class QTimer;
class QTreeWidget;
class QWidget;

namespace tovaro {

class EditorHost;
class OutputPane;
class TabStrip;
class Toolbar;

// The members are named by role; each control's objectName is given where
// createMainWindowControls makes it.
struct MainWindowControls {
  Toolbar* toolbar = nullptr;                    // the command toolbar
  QPushButton* runButton = nullptr;              // run, and stop while running
  QPushButton* errorCountButton = nullptr;       // the compiler's error lines
  QPushButton* completionCountButton = nullptr;  // entries of the system completion list
  QPushButton* fileNameButton = nullptr;         // the current file's name and unsaved mark
  QWidget* windowButtons = nullptr;              // holds the three below
  QPushButton* minimiseButton = nullptr;
  QPushButton* maximiseButton = nullptr;
  QPushButton* closeButton = nullptr;
  QLabel* programIcon = nullptr;
  TabStrip* tabStrip = nullptr;                 // a tab per open file
  EditorHost* editorHost = nullptr;             // holds the editors
  OutputPane* outputPane = nullptr;             // the run's output and compiler messages
  QFrame* splitterPlace = nullptr;              // where the splitter bar goes
  QTreeWidget* completionList = nullptr;        // the user's names
  QTreeWidget* systemCompletionList = nullptr;  // the keywords and library names
  QTimer* layoutTimer = nullptr;
  QTimer* unsavedMarkerTimer = nullptr;
};

MainWindowControls createMainWindowControls(QWidget* window);

}  // namespace tovaro
