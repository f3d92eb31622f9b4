// The editor registry: one entry per created editor, numbered from 1 (the
// visible editor is 1, the hidden scratch editor 2). An entry owns the
// editor object its features work with and the editor's state (the routine
// table, the caret line as last recorded, the features attached to it).
// Whoever creates the editors owns the registry (the main window); code that
// holds only a component or an editor object finds its entry through the
// component window with editorEntry.
#pragma once

#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_events.h"
#include "editor/editor_feature.h"
#include "editor/scintilla_editor.h"

namespace tovaro {

class EditorRouter;

struct AttachedFeature {
  FeatureOrder order;
  EditorFeature* feature;
};

struct EditorInstance {
  EditorInstance() = default;
  EditorInstance(const EditorInstance&) = delete;
  EditorInstance& operator=(const EditorInstance&) = delete;
  // Stops routing the component's events to this entry and lets go of the
  // features still attached; the component itself belongs to its parent
  // widget.
  ~EditorInstance();

  int editorIndex = 0;
  ScintillaEditor editor;
  // The routine table: one routine per event id 100001-100012 (bindEvent).
  std::array<EventRoutine, kEditorEventCount> routines;
  StyleCallback styleCallback;
  // The hidden editor that colours the chunks of a long document; null: none,
  // and texts are never cut.
  EditorInstance* scratch = nullptr;
  int chunkSize = 1000;
  // The caret line as the router and the editing keys last recorded it.
  sptr lastCaretLine = 0;

  // The features that see the editor's events, in FeatureOrder.
  std::vector<AttachedFeature> features;
  // The editor's own behaviour, attached at creation.
  std::vector<std::unique_ptr<EditorFeature>> ownFeatures;

  QPointer<EditorRouter> router;
};

class EditorRegistry {
 public:
  EditorRegistry() = default;
  EditorRegistry(const EditorRegistry&) = delete;
  EditorRegistry& operator=(const EditorRegistry&) = delete;

  // Creates a component inside `parent`, covering its client area, and its
  // entry with the next number, with the editor's own features attached.
  EditorInstance& create(QWidget* parent, StyleCallback styleCallback, bool hidden);
  // nullptr outside 1..count.
  EditorInstance* at(int editorIndex) const;
  int count() const { return static_cast<int>(entries_.size()); }

  // Stores `routine` in the routine table of editor `editorIndex`, in place
  // of the one bound to `eventId` before: one routine per event. Ignores ids
  // outside 100001-100012, indexes outside 1..count and a routine made for
  // another event. A feature that wants to see an event besides the bound
  // routine attaches itself (attachFeature) instead.
  void bindEvent(int eventId, EventRoutine routine, int editorIndex);

 private:
  std::vector<std::unique_ptr<EditorInstance>> entries_;
};

// The entry of the editor whose component is `window` / `ed`'s; nullptr when
// it has none (or its registry is gone).
EditorInstance* editorEntry(const QsciScintillaBase* window);
EditorInstance* editorEntry(const ScintillaEditor& ed);

// The deferred rest of `document` in `ed`'s editor; empty when none.
std::string deferredTextOf(const ScintillaEditor& ed, sptr document);

}  // namespace tovaro
