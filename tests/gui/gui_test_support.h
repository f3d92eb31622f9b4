// Helpers shared by the GUI tests: temporary folders, the main window with
// its parts, and waiting for queued work the way the event loop runs it.
#pragma once

#include <Qsci/qsciscintillabase.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/core/run_directory.h"
#include "common/core/source_file.h"
#include "editor/scintilla_editor.h"
#include "event_wait.h"
#include "project/core/recovery_store.h"
#include "project/file_opener.h"
#include "project/tab_documents.h"
#include "project/tab_strip.h"
#include "question_answer.h"
#include "runner/output_pane.h"
#include "scoped_setting.h"
#include "shell/main_window.h"
#include "shell/toolbar.h"
#include "support/temp_folder.h"

namespace testing_support {

namespace fs = std::filesystem;

inline std::string readBytes(const std::string& path) {
  return tovaro::readFileBytes(path).value_or("<missing>");
}

// The program's data (Color.cr) comes from the build's run directory.
inline void useBuildRunDirectory() { tovaro::setRunDirectory(TOVARO_RUN_DIR); }
// As a fixture member declared before the window.
struct BuildRunDirectory {
  BuildRunDirectory() { useBuildRunDirectory(); }
};

// Recovery copies left by an earlier test would be offered by the next
// window; a window starts without them unless a test keeps them on purpose.
struct RecoveryCopiesCleared {
  explicit RecoveryCopiesCleared(bool keep) {
    std::error_code ignored;
    if (!keep) fs::remove_all(tovaro::defaultRecoveryFolder(), ignored);
  }
};

// The main window, shown and active, as a user finds it after start-up.
class Window : private RecoveryCopiesCleared {
 public:
  explicit Window(bool keepRecoveryCopies = false) : RecoveryCopiesCleared(keepRecoveryCopies) {
    window_.show();
    window_.activateWindow();
    (void)QTest::qWaitForWindowActive(&window_);
  }
  tovaro::MainWindow& operator*() { return window_; }
  tovaro::MainWindow* operator->() { return &window_; }

  const tovaro::ScintillaEditor& editor() { return window_.editor(); }
  QsciScintillaBase* component() { return window_.editor().window(); }
  tovaro::TabDocuments& tabs() { return window_.tabs(); }
  tovaro::TabStrip* strip() { return window_.controls().tabStrip; }
  std::string text() { return editor().text(editor().textLength()); }
  QString output() { return window_.controls().outputPane->toPlainText(); }

  // Opens files the way a drop does and waits until `tabCount` tabs exist.
  bool open(const std::vector<std::string>& paths, int tabCount) {
    for (const std::string& path : paths) window_.onFileDropped(QString::fromStdString(path));
    return QTest::qWaitFor([&] { return strip()->count() == tabCount; }, 2000);
  }
  // Lets the deferred work made so far run (opening a file is deferred by
  // 1 ms), before a check that something did not happen.
  void settle() { waitPastDeferredCalls(kSettleMs); }
  static constexpr int kSettleMs = 20;

 private:
  tovaro::MainWindow window_;
};

// A new project made the way a user makes one: toolbar item 4, the fields
// typed into the window, the kind chosen, 创建 clicked. The project's file
// then opens in a tab of its own (wait for it).
inline void createProjectFromToolbar(tovaro::MainWindow& window, const QString& project,
                                     const QString& package, const QString& className, const QString& kind) {
  auto seen = testing_support::answerNextModal<QWidget>([=](QWidget* dialog) {
    auto field = [&](const char* name) { return dialog->findChild<QLineEdit*>(QString::fromUtf8(name)); };
    field("编辑框_项目名")->setText(project);
    field("编辑框_包名")->setText(package);
    field("编辑框_类名")->setText(className);
    auto* box = dialog->findChild<QComboBox*>(QStringLiteral("组合框EX2"));
    box->setCurrentIndex(box->findText(kind));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("title5")), Qt::LeftButton);
  });
  QTest::mouseClick(window.findChild<tovaro::Toolbar*>()->itemButton(tovaro::Toolbar::kNewProject),
                    Qt::LeftButton);
  ASSERT_TRUE(seen->shown && !seen->leftOpen) << "the new-project window did not open and create";
}

// A fixture for runs through the main window: the window reads its data from
// the build's run directory, and its runs then write under a private one.
class RunWindowTest : public ::testing::Test {
 protected:
  RunWindowTest() : window(std::make_unique<Window>()) { tovaro::setRunDirectory(root.path()); }

  // The output pane's text, with every pending piece of output shown.
  QString shown() {
    (*window)->outputPane()->flushOutput();
    return window->output();
  }

  TempFolder root;
  BuildRunDirectory runDirectory;
  std::unique_ptr<Window> window;
};

}  // namespace testing_support
