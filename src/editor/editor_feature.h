// An editor's features: small per-editor objects that see the editor's
// events (editor/editor_events.h) in one fixed order. The editor's own
// behaviour, the routine table that bindEvent fills and the program's
// features (breakpoints, the typing check's marks, change marking, ...) are
// all features; each attaches itself to the editor with attachFeature and
// overrides the events it wants.
#pragma once

#include <type_traits>
#include <vector>

#include "editor/editor_events.h"

namespace tovaro {

struct EditorInstance;
class ScintillaEditor;

// The order in which an editor's features see each event: the one place that
// says who comes first. A key or mouse event that one swallows reaches no
// feature after it, nor the component.
//
// - A typed full-width mark becomes its ASCII character before anything
//   else sees the character.
// - Enter indents the new line, closes the block the line above opened and
//   re-indents the enclosing block; then the lines around the typed
//   character are recoloured (the closing line with them); then the bound
//   routine of 100001 (completion) sees the character.
// - Margin clicks copy a line or fold a block, and margin 0 on the more-text
//   marker loads the next chunk of a long document, before the routine of
//   100003 and the breakpoints' Ctrl+click.
// - The keys that mean the whole document load a long document's rest
//   before anything acts on the key, so the key acts on the whole text.
// - The editing keys (smart Backspace, re-indentation after a paste, undo or
//   redo, recolouring and re-indentation after a mouse selection, undo
//   groups, no context menu of the component) act before the routines of
//   100005-100012 see a key, a click or a focus change; a Backspace they
//   swallow reaches no routine.
// - The bound routines (completion, keyword tips, the edit range, the click
//   and focus routines) come after the editor's own behaviour and before
//   the program's other features.
// - The program's features that follow text changes and the caret come
//   last, in the order they are listed; each only notes what changed or
//   starts a timer, so their order among themselves does not matter.
enum class FeatureOrder {
  PunctuationConversion,
  BlockClosing,
  TypingHighlight,
  MarginActions,
  MoreTextLoading,
  WholeDocumentKeys,
  EditingKeys,
  BoundRoutines,
  Breakpoints,
  CompletionNames,
  TypingCheck,
  ChangeMarking,
  RecoveryCopies,
  SessionCarets,
};

class EditorFeature {
 public:
  EditorFeature() = default;
  EditorFeature(const EditorFeature&) = delete;
  EditorFeature& operator=(const EditorFeature&) = delete;
  // A feature that goes leaves its editor.
  virtual ~EditorFeature();

  virtual void onCharAdded(CharAdded&) {}
  virtual void onUpdateUi(const UpdateUi&) {}
  virtual void onMarginClick(const MarginClick&) {}
  virtual void onDwell(const Dwell&) {}
  virtual void onCallTipClick(const CallTipClick&) {}
  virtual void onTextModified(const TextModified&) {}
  virtual void onSavePointReached(const SavePointReached&) {}
  virtual void onContextMenu(ContextMenu&) {}
  virtual void onLeftButtonDown(LeftButtonDown&) {}
  virtual void onLeftButtonUp(LeftButtonUp&) {}
  virtual void onRightButtonDown(RightButtonDown&) {}
  virtual void onKeyDown(KeyDown&) {}
  virtual void onKeyUp(KeyUp&) {}
  virtual void onChunkLoaded(const ChunkLoaded&) {}
  virtual void onFocusLost(const FocusLost&) {}
  virtual void onFocusGained(const FocusGained&) {}

 private:
  friend struct EditorInstance;
  friend void attachFeature(EditorInstance&, FeatureOrder, EditorFeature&);
  friend void detachFeature(EditorFeature&);
  EditorInstance* entry_ = nullptr;
};

// A feature of the editor's own, made for one entry and kept by it.
class EntryFeature : public EditorFeature {
 public:
  explicit EntryFeature(EditorInstance& owner) : owner_(owner) {}

 protected:
  EditorInstance& owner_;
};

// Attaches `feature` to the editor of `entry` at its place in FeatureOrder,
// after the features already there with the same place. A feature belongs
// to one editor: attaching it again moves it.
void attachFeature(EditorInstance& entry, FeatureOrder order, EditorFeature& feature);
// The same for the editor `ed` works on; false (nothing attached) when the
// editor has no registry entry.
bool attachFeature(const ScintillaEditor& ed, FeatureOrder order, EditorFeature& feature);
void detachFeature(EditorFeature& feature);

// The hook of each event.
inline void deliver(EditorFeature& f, CharAdded& e) { f.onCharAdded(e); }
inline void deliver(EditorFeature& f, UpdateUi& e) { f.onUpdateUi(e); }
inline void deliver(EditorFeature& f, MarginClick& e) { f.onMarginClick(e); }
inline void deliver(EditorFeature& f, Dwell& e) { f.onDwell(e); }
inline void deliver(EditorFeature& f, CallTipClick& e) { f.onCallTipClick(e); }
inline void deliver(EditorFeature& f, TextModified& e) { f.onTextModified(e); }
inline void deliver(EditorFeature& f, SavePointReached& e) { f.onSavePointReached(e); }
inline void deliver(EditorFeature& f, ContextMenu& e) { f.onContextMenu(e); }
inline void deliver(EditorFeature& f, LeftButtonDown& e) { f.onLeftButtonDown(e); }
inline void deliver(EditorFeature& f, LeftButtonUp& e) { f.onLeftButtonUp(e); }
inline void deliver(EditorFeature& f, RightButtonDown& e) { f.onRightButtonDown(e); }
inline void deliver(EditorFeature& f, KeyDown& e) { f.onKeyDown(e); }
inline void deliver(EditorFeature& f, KeyUp& e) { f.onKeyUp(e); }
inline void deliver(EditorFeature& f, ChunkLoaded& e) { f.onChunkLoaded(e); }
inline void deliver(EditorFeature& f, FocusLost& e) { f.onFocusLost(e); }
inline void deliver(EditorFeature& f, FocusGained& e) { f.onFocusGained(e); }

// The entry's features, in order, as a copy: a feature may go while another runs.
std::vector<EditorFeature*> featuresOf(const EditorInstance& entry);
bool stillAttached(const EditorInstance& entry, const EditorFeature* feature);

// Passes `event` to the entry's features in order. Returns whether a
// feature swallowed it (always false for an event that cannot be swallowed).
template <class Event>
bool raiseEvent(EditorInstance& entry, Event& event) {
  for (EditorFeature* feature : featuresOf(entry)) {
    if (!stillAttached(entry, feature)) continue;
    deliver(*feature, event);
    if constexpr (std::is_base_of_v<Swallowable, Event>)
      if (event.handled) return true;
  }
  return false;
}

}  // namespace tovaro
