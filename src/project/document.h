// One open tab's document: the component document the editor shows for it
// (one reference held), the file's path and record, and what the features
// keep for it. Everything kept per document lives here, or in a feature's
// table keyed by the Document and dropped on closing(), so it all goes with
// the tab: no record outlives its document or finds a later one.
#pragma once

#include <QObject>
#include <string>

#include "common/core/source_file.h"
#include "editor/document_state.h"
#include "editor/scintilla_editor.h"

namespace tovaro {

// What a tab remembers of its file.
struct TabFile {
  TextEncoding encoding = TextEncoding::Gbk;
  bool readOnly = false;  // undecodable or unreadable: never written
  bool onDisk = false;    // read from or saved to its file
};

class Document : public QObject {
  Q_OBJECT
 public:
  // Creates a new component document through `editor` (UTF-8, CR LF, tab
  // width 2 are set when it is first shown).
  explicit Document(const ScintillaEditor& editor);
  // Releases the component document.
  ~Document() override;

  sptr handle() const { return handle_; }
  const std::string& path() const { return path_; }
  void setPath(const std::string& path) { path_ = path; }
  const TabFile& file() const { return file_; }
  void setFile(const TabFile& file) { file_ = file; }

  // The editor's record: the deferred rest of a long text, breakpoints.
  DocumentState& state() { return state_; }
  const DocumentState& state() const { return state_; }
  // The project kind chosen for this tab; empty: none, the file name decides.
  std::string chosenKind;
  // Where the caret was when another tab was shown.
  sptr caretLine = 0;

  // Emits closing(); the owner destroys the Document right after.
  void close() { emit closing(this); }

 signals:
  // The tab closes: every record kept for this Document goes now.
  void closing(Document* document);

 private:
  ScintillaEditor editor_;
  sptr handle_;
  DocumentState state_;
  std::string path_;
  TabFile file_;
};

}  // namespace tovaro
