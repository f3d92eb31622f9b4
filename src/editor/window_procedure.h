// What every editor does with the component's key, mouse and focus events
// before the component and the bound routines see them, as a feature of its
// own (attached at creation, see FeatureOrder): smart Backspace in the
// indentation, recolouring and re-indentation after a mouse selection, a
// paste, undo and redo, one undo step for a paste or an Enter, and no
// context menu of the component.
#pragma once

#include "editor/editor_feature.h"

namespace tovaro {

class EditingKeys : public EntryFeature {
 public:
  using EntryFeature::EntryFeature;

  void onContextMenu(ContextMenu& menu) override;
  void onLeftButtonDown(LeftButtonDown& press) override;
  void onLeftButtonUp(LeftButtonUp& release) override;
  void onKeyDown(KeyDown& key) override;
  void onKeyUp(KeyUp& key) override;
  void onFocusLost(const FocusLost& lost) override;

 private:
  bool backspaceDown();
  bool backspaceUp();
  void recolourAfterPaste();
  void openUndoGroup();
  void closeUndoGroup();

  bool pendingJoin_ = false;  // a swallowed Backspace joins the line on key-up
  bool control_ = false;      // Control went down; cleared by a V, Y or Z key-up
  sptr savedLine_ = 0;        // the caret line when Control went down
  // A paste or an Enter is under way: what the component inserts and the
  // re-indentation after it are gathered into one undo step, closed at the
  // key's release.
  bool undoGroupOpen_ = false;
};

}  // namespace tovaro
