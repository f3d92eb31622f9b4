#include "project/document.h"

#include <Qsci/qsciscintillabase.h>

namespace tovaro {

// The component creates the document with one reference, the Document's.
Document::Document(const ScintillaEditor& editor)
    : editor_(editor.clone()), handle_(editor_.createDocument()), state_(handle_) {}

// The editor keeps its own reference to the document it shows.
Document::~Document() { editor_.send(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0, handle_); }

}  // namespace tovaro
