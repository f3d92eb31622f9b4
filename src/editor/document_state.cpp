/*
 * Keeps the index from document handles to their records and owns the records that no holder made.
 * Construction and destruction maintain the index, so a lookup finds held and unheld records
 * alike. A record made on first use is stored with its editor's window and erased when that window
 * is destroyed, or earlier when a new record is constructed for the same handle.
 */
#include "editor/document_state.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

namespace tovaro {
namespace {

std::unordered_map<sptr, DocumentState*>& index() {
  static std::unordered_map<sptr, DocumentState*> records;
  return records;
}

// Records made on first use, with the component window they go with.
struct UnheldRecord {
  std::unique_ptr<DocumentState> state;
  const QObject* window = nullptr;
};

std::map<sptr, UnheldRecord>& unheld() {
  static std::map<sptr, UnheldRecord> records;
  return records;
}

}  // namespace

DocumentState::DocumentState(sptr handle) : handle_(handle) {
  // Moved out of the map before it is destroyed: its destructor leaves the index.
  if (auto old = unheld().extract(handle)) old.mapped().state.reset();
  index()[handle] = this;
}

DocumentState::~DocumentState() {
  auto it = index().find(handle_);
  // A later record for the same handle may have replaced this one in the index; its entry must
  // stay.
  if (it != index().end() && it->second == this) index().erase(it);
}

DocumentState* documentState(sptr handle) {
  auto it = index().find(handle);
  return it == index().end() ? nullptr : it->second;
}

DocumentState& documentStateFor(const ScintillaEditor& ed, sptr handle) {
  if (DocumentState* held = documentState(handle)) return *held;
  QObject* window = ed.window();
  // A record already tied to this window means its destroyed signal is connected, so no second
  // connection is made.
  bool watched = std::any_of(unheld().begin(), unheld().end(),
                             [window](const auto& record) { return record.second.window == window; });
  auto state = std::make_unique<DocumentState>(handle);
  DocumentState& made = *state;
  unheld()[handle] = {std::move(state), window};
  if (window && !watched) {
    // The captured pointer is only compared, never followed, as the window is being destroyed by
    // then.
    QObject::connect(window, &QObject::destroyed, [window] {
      std::erase_if(unheld(), [window](const auto& record) { return record.second.window == window; });
    });
  }
  return made;
}

size_t documentsWithDeferredRest() {
  size_t count = 0;
  for (const auto& [handle, state] : index())
    if (!state->deferredRest.empty()) ++count;
  return count;
}

}  // namespace tovaro
