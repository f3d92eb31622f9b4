// The unsaved-change marker: on a 500 ms tick the caption of the file-name
// button shows the current tab's title, red with a trailing "*" while
// the editor's text differs from the tab's file on disk, black otherwise. On
// the notice tab it reads "TovaroV" and the version.
//
// The answer is what comparing the whole text with the whole file on every
// tick would give, but a tick only re-reads the file when its size, time or
// identity changed (or the tab's path did) and only re-encodes the text after
// the editor's text changed. The tick runs only while the answer can change:
// an edit, a tab switch, a change of the current file or its folder on disk
// (watched), or the window coming back to the front starts it, and it stops
// once a tick finds the file's times settled, so an idle program never
// wakes.
#pragma once

#include <sys/types.h>

#include <QFileSystemWatcher>
#include <QObject>
#include <string>

#include "common/core/source_file.h"
#include "editor/editor_feature.h"
#include "editor/scintilla_editor.h"

class QPushButton;
class QTimer;

namespace tovaro {

class TabDocuments;

// The file-name button's caption before any file is current and on the
// notice tab: "TovaroV" and the version.
QString productCaption();

// A feature of the visible editor: it counts the text changes.
class ChangeMarker : public QObject, public EditorFeature {
  Q_OBJECT
 public:
  // Runs refreshUnsavedMarker on every tick of `timer` (500 ms),
  // which it starts now and whenever the answer may have changed.
  ChangeMarker(TabDocuments& tabs, QPushButton* fileNameButton, QTimer* timer, QObject* parent = nullptr);

  void refreshUnsavedMarker();
  // Whether the current tab's text differs from its file now.
  bool currentTabModified();

 private:
  void onTextModified(const TextModified&) override;
  // A change is looked at within a tick, also while a later look for a
  // fresh file's time granule is pending.
  void wake();
  // What identifies one version of a file without reading it.
  struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;
    bool operator==(const FileStamp&) const = default;
  };
  // What identifies one version of the editor's text.
  struct TextStamp {
    sptr document = 0;
    unsigned long long edits = 0;
    size_t deferredSize = 0;
    TextEncoding encoding = TextEncoding::Gbk;
    bool operator==(const TextStamp&) const = default;
  };

  static FileStamp stampOf(const std::string& path);
  TextStamp currentTextStamp() const;
  // Brings the cached file bytes and encoded text up to date; true when
  // they differ.
  bool compareWithDisk();
  void showCaption(const QString& caption, int colour);
  // Watches the current tab's file and its folder (for a file replaced,
  // removed or created).
  void watch(const std::string& path);
  bool eventFilter(QObject* watched, QEvent* event) override;

  TabDocuments& tabs_;
  QPushButton* button_;
  QTimer* timer_;
  QFileSystemWatcher watcher_;
  unsigned long long edits_ = 0;  // text insertions and deletions seen in the editor

  bool haveFile_ = false;
  std::string filePath_;
  FileStamp fileStamp_;
  long long fileReadNs_ = 0;  // when fileBytes_ was read
  std::string fileBytes_;     // up to the first zero byte

  bool haveText_ = false;
  TextStamp textStamp_;
  std::string textBytes_;  // the editor's text in the tab's encoding

  bool differs_ = false;
  int colour_ = -1;  // the caption colour shown; -1 before the first
};

}  // namespace tovaro
