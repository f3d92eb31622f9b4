#include "shell/main_window_run_host.h"

#include <QPushButton>

#include "project/build_options_bar.h"
#include "project/change_marker.h"
#include "project/file_opener.h"
#include "project/file_saver.h"
#include "project/line_marker.h"
#include "project/tab_documents.h"
#include "shell/icons.h"

namespace tovaro {

MainWindowRunHost::MainWindowRunHost(const Parts& parts, QObject* parent) : QObject(parent), parts_(parts) {
  connect(parts_.tabs, &TabDocuments::currentTabChanged, this, &MainWindowRunHost::onTabShown);
  // A file opened during a run is locked once its text is in: its tab is
  // shown before the text is loaded, and a locked document takes no text.
  connect(parts_.opener, &FileOpener::fileOpened, this, [this] {
    if (locked_) lockCurrentDocument();
  });
}

std::string MainWindowRunHost::currentTabPath() const { return parts_.tabs->path(parts_.tabs->currentTab()); }

std::string MainWindowRunHost::currentTabTitle() const {
  return parts_.tabs->title(parts_.tabs->currentTab()).toStdString();
}

TextEncoding MainWindowRunHost::currentTabEncoding() const {
  return parts_.tabs->file(parts_.tabs->currentTab()).encoding;
}

bool MainWindowRunHost::currentTabModified() const { return parts_.changeMarker->currentTabModified(); }

bool MainWindowRunHost::saveCurrentTab() { return parts_.saver->saveTab(parts_.tabs->currentTab()); }

std::string MainWindowRunHost::projectKind() const { return parts_.buildOptions->projectKind(); }

void MainWindowRunHost::setEditorReadOnly(bool readOnly) {
  locked_ = readOnly;
  if (readOnly) {
    lockCurrentDocument();
    return;
  }
  restoreCurrentDocument();
  // The other locked documents get their flag back when they are shown; a
  // closing one takes its flag along.
}

void MainWindowRunHost::lockCurrentDocument() {
  Document* document = parts_.tabs->documentAt(parts_.tabs->currentTab());
  const ScintillaEditor& editor = parts_.tabs->editor();
  if (document) lockedDocuments_.emplace(document, editor.readOnly());
  editor.readOnly(true);
}

void MainWindowRunHost::restoreCurrentDocument() {
  int tab = parts_.tabs->currentTab();
  Document* document = parts_.tabs->documentAt(tab);
  bool* wasReadOnly = lockedDocuments_.find(document);
  if (!wasReadOnly) return;
  bool keep = *wasReadOnly || parts_.tabs->file(tab).readOnly || tab == kNoticeTab;
  parts_.tabs->editor().readOnly(keep);
  lockedDocuments_.erase(document);
}

void MainWindowRunHost::onTabShown(int tab) {
  if (!locked_) {
    restoreCurrentDocument();
    return;
  }
  // A tab being opened has no path yet and no text: it is locked when its
  // file is in (fileOpened). The notice tab is read-only anyway.
  if (parts_.tabs->path(tab).empty()) return;
  lockCurrentDocument();
}

void MainWindowRunHost::showErrorCount(int64_t count) {
  parts_.errorCountButton->setText(QString::number(count));
}

void MainWindowRunHost::showRunning(bool running) {
  parts_.runButton->setIcon(running ? stopIcon() : runIcon());
}

void MainWindowRunHost::gotoAndMarkLine(int line) { parts_.lineMarker->gotoAndMarkLine(line); }

}  // namespace tovaro
