// What the editor keeps per component document: the deferred rest of a long
// text and the breakpoint lines. A record belongs to whoever holds the
// document (a tab's Document holds one), so it goes when the document goes;
// the editor code, which sees only the document it shows, finds the record
// through documentState, an index each record enters when it is made and
// leaves when it is destroyed. A handle's address can come back for a new
// document only after the old one is released, and by then its record is
// gone with its holder.
//
// A document that no holder has a record for (an editor's first document,
// an editor without tabs) gets one on first use, kept until its component
// window goes.
#pragma once

#include <string>
#include <vector>

#include "editor/scintilla_editor.h"

namespace tovaro {

class DocumentState {
 public:
  // Enters the index for `handle`; a record left there by a document that
  // was released before (made on first use) is dropped.
  explicit DocumentState(sptr handle);
  ~DocumentState();
  DocumentState(const DocumentState&) = delete;
  DocumentState& operator=(const DocumentState&) = delete;

  sptr handle() const { return handle_; }

  std::string deferredRest;          // UTF-8, not yet in the component
  std::vector<int> breakpointLines;  // 0-based, in order

 private:
  sptr handle_;
};

// The record of `handle`; nullptr when it has none.
DocumentState* documentState(sptr handle);
// The record of `handle`, made on first use when no holder has one; such a
// record lives as long as `ed`'s component window.
DocumentState& documentStateFor(const ScintillaEditor& ed, sptr handle);
// How many records hold a deferred rest.
size_t documentsWithDeferredRest();

}  // namespace tovaro
