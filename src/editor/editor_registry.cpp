/*
 * Creates editors, numbers them from 1 and connects each component to its entry. The router raises
 * the component's events into the entry's features; one of these, BoundRoutines, looks up the
 * routine that bindEvent stored for the event. Entries sit behind unique_ptr, so the references
 * kept by features and router stay valid while the registry grows. editorEntry goes the other way,
 * from a component through its router to the entry.
 */
#include "editor/editor_registry.h"

#include "editor/document_state.h"
#include "editor/editor_router.h"
#include "editor/host_procedure.h"
#include "editor/input_composition.h"
#include "editor/window_procedure.h"

namespace tovaro {
namespace {

// The routine table as a feature: each event of the table reaches the
// routine bound to its id, if any.
class BoundRoutines : public EntryFeature {
 public:
  using EntryFeature::EntryFeature;

  void onCharAdded(CharAdded& e) override { call(e); }
  void onUpdateUi(const UpdateUi& e) override { call(e); }
  void onMarginClick(const MarginClick& e) override { call(e); }
  void onDwell(const Dwell& e) override { call(e); }
  void onCallTipClick(const CallTipClick& e) override { call(e); }
  void onLeftButtonUp(LeftButtonUp& e) override { call(e); }
  void onRightButtonDown(RightButtonDown& e) override { call(e); }
  void onKeyDown(KeyDown& e) override { call(e); }
  void onKeyUp(KeyUp& e) override { call(e); }
  void onChunkLoaded(const ChunkLoaded& e) override { call(e); }
  void onFocusLost(const FocusLost& e) override { call(e); }
  void onFocusGained(const FocusGained& e) override { call(e); }

 private:
  template <class Event>
  void call(const Event& e) {
    // Routines take a mutable record, so a const one is copied and whatever the routine writes to
    // it is dropped. As the copy is not const, the next call picks the overload below, not this
    // one again.
    Event copy = e;
    call(copy);
  }
  template <class Event>
  void call(Event& e) {
    // Copied: a routine may rebind its own slot while it runs.
    EventRoutine routine = owner_.routines[static_cast<size_t>(Event::kId - kFirstEditorEvent)];
    // An empty slot needs no test here: EventRoutine does nothing without a stored call.
    routine(e);
  }
};

void own(EditorInstance& entry, FeatureOrder order, std::unique_ptr<EditorFeature> feature) {
  // Attached before the move, while `feature` still points to the object; the move leaves the
  // object where it is, so the listed pointer stays good.
  attachFeature(entry, order, *feature);
  entry.ownFeatures.push_back(std::move(feature));
}

}  // namespace

// The router goes first, so no event arrives while the entry is taken apart; if the component
// already took it along, the QPointer is null and the delete does nothing. Clearing entry_ keeps a
// feature that outlives the entry from reaching into it later through detachFeature.
EditorInstance::~EditorInstance() {
  delete router.data();
  for (const AttachedFeature& attached : features) attached.feature->entry_ = nullptr;
  features.clear();
}

EditorInstance& EditorRegistry::create(QWidget* parent, StyleCallback styleCallback, bool hidden) {
  auto* window = new QsciScintillaBase(parent);
  window->setGeometry(parent->rect());
  window->setVisible(!hidden);

  auto entry = std::make_unique<EditorInstance>();
  entry->editorIndex = count() + 1;
  entry->editor = ScintillaEditor(window);
  entry->styleCallback = std::move(styleCallback);
  EditorInstance& e = *entry;
  // attachFeature sorts by place, so these calls need no order of their own: a WholeDocumentKeys
  // feature attached later still comes before EditingKeys.
  own(e, FeatureOrder::PunctuationConversion, std::make_unique<PunctuationConversion>(e));
  own(e, FeatureOrder::BlockClosing, std::make_unique<BlockClosing>(e));
  own(e, FeatureOrder::TypingHighlight, std::make_unique<TypingHighlight>(e));
  own(e, FeatureOrder::MarginActions, std::make_unique<MarginActions>(e));
  own(e, FeatureOrder::MoreTextLoading, std::make_unique<MoreTextLoading>(e));
  own(e, FeatureOrder::EditingKeys, std::make_unique<EditingKeys>(e));
  own(e, FeatureOrder::BoundRoutines, std::make_unique<BoundRoutines>(e));
  entry->router = new EditorRouter(window, e);
  new InputComposition(window);
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

EditorInstance* EditorRegistry::at(int editorIndex) const {
  if (editorIndex < 1 || editorIndex > count()) return nullptr;
  return entries_[static_cast<size_t>(editorIndex - 1)].get();
}

void EditorRegistry::bindEvent(int eventId, EventRoutine routine, int editorIndex) {
  EditorInstance* entry = at(editorIndex);
  if (!entry || eventId < kFirstEditorEvent || eventId >= kFirstEditorEvent + kEditorEventCount) return;
  // An empty routine passes this test and clears the slot.
  if (routine && routine.eventId() != eventId) return;
  entry->routines[static_cast<size_t>(eventId - kFirstEditorEvent)] = std::move(routine);
}

EditorInstance* editorEntry(const QsciScintillaBase* window) { return EditorRouter::entryOf(window); }

EditorInstance* editorEntry(const ScintillaEditor& ed) { return editorEntry(ed.window()); }

// The rest is kept with the document's state, so the answer does not depend on which editor asks.
std::string deferredTextOf(const ScintillaEditor&, sptr document) {
  DocumentState* state = documentState(document);
  return state ? state->deferredRest : std::string();
}

}  // namespace tovaro
