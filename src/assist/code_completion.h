// Code completion in the visible editor: the system list shows
// the dictionary's words, then the document's own names, that match the
// fragment before the caret; Enter or Space in the list puts the chosen word
// in place of the fragment. The user list is cleared and hidden by
// every pass and never shown.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <string>

#include "assist/core/document_names.h"
#include "assist/edit_range.h"
#include "editor/editor_feature.h"
#include "editor/scintilla_editor.h"
#include "project/document_table.h"

class QTreeWidget;
class QWidget;

namespace tovaro {

class TabDocuments;

// The line's text without its indentation and its line end, GBK.
std::string lineTextFromIndent(const ScintillaEditor& editor, sptr line);

// A feature of the visible editor: it follows the text changes to keep each
// document's names current.
class CodeCompletion : public QObject, public EditorFeature {
  Q_OBJECT
 public:
  struct Parts {
    TabDocuments* tabs = nullptr;
    QWidget* window = nullptr;      // the main window: the lists' parent
    QWidget* editorHost = nullptr;  // holds the editors
    QTreeWidget* systemList = nullptr;
    QTreeWidget* userList = nullptr;
  };
  CodeCompletion(const Parts& parts, const ScintillaEditor& editor, EditRange& editRange,
                 QObject* parent = nullptr);

  // One completion pass for the added character ch (0 after a Backspace).
  void updateCompletionList(int ch);

  void hideLists();
  bool anyListVisible() const;
  bool systemListVisible() const;
  // Gives the system list the keys with its first item selected (the Down
  // key in the editor); the list-focus flag is set first, so the editor's
  // losing focus keeps the list.
  void focusSystemList();
  bool listHasFocus() const { return listFocus_; }
  // True while an input method composes in the editor.
  bool composing() const;
  void clearListFocus() { listFocus_ = false; }

  // Runs after every pass that rebuilt the list (its count shows on the count button).
  void setListCountChanged(std::function<void()> changed) { listCountChanged_ = std::move(changed); }
  // How many documents have names gathered; a closing Document's go with it.
  size_t documentsWithNames() const { return names_.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Enter or Space in the system list.
  void insertCompletion(int key);
  void fillSystemList(const std::string& fragment);
  void placeSystemList();
  DocumentNames& currentDocumentNames();
  DocumentNames& namesOfShownDocument();
  void onTextModified(const TextModified& modified) override;

  Parts parts_;
  ScintillaEditor editor_;
  EditRange& editRange_;
  bool listFocus_ = false;
  DocumentTable<DocumentNames> names_{this};  // by the Document shown
  std::function<void()> listCountChanged_;
};

}  // namespace tovaro
