// The two editors as start-up builds them (the visible one and its scratch
// editor), on a plain host widget, with the colour file of the build's run
// directory: for tests of what the editor does with its text.
#pragma once

#include <QWidget>
#include <set>
#include <string>

#include "common/core/run_directory.h"
#include "editor/build_editors.h"
#include "editor/document_text.h"
#include "editor/editor_registry.h"
#include "editor/highlighter.h"

namespace testing_support {

class EditorFixture {
 public:
  EditorFixture() {
    tovaro::setRunDirectory(TOVARO_RUN_DIR);
    host_.resize(800, 600);
    editor_ = tovaro::buildEditors(
        editors_, &host_, [](const tovaro::ScintillaEditor& ed, tovaro::sptr start, tovaro::sptr end) {
          tovaro::highlightRange(ed, start, end);
        });
    host_.show();
  }

  const tovaro::ScintillaEditor& editor() const { return editor_; }
  tovaro::EditorRegistry& editors() { return editors_; }
  void setText(const std::string& utf8) { tovaro::setDocumentText(editor_, utf8); }
  std::string text() const { return editor_.text(editor_.textLength()); }

  // The styles over the first occurrence of `part` in the text; empty when
  // it does not occur.
  std::set<int> stylesOf(const std::string& part, size_t from = 0) const {
    std::string all = text();
    size_t at = all.find(part, from);
    std::set<int> styles;
    if (at == std::string::npos) return styles;
    for (size_t i = at; i < at + part.size(); ++i)
      styles.insert(editor_.styleAt(static_cast<tovaro::sptr>(i)));
    return styles;
  }

 private:
  QWidget host_;
  tovaro::EditorRegistry editors_;
  tovaro::ScintillaEditor editor_;
};

}  // namespace testing_support
