/*
 * Keeps two sides of one link in step: the entry's ordered feature list and each feature's pointer
 * back to its entry. Attaching first detaches, so a feature is never in two lists, and a feature's
 * destructor detaches it too. raiseEvent walks the copy from featuresOf and asks stillAttached
 * before each delivery.
 */
#include "editor/editor_feature.h"

#include <algorithm>

#include "editor/editor_registry.h"

namespace tovaro {

EditorFeature::~EditorFeature() { detachFeature(*this); }

void attachFeature(EditorInstance& entry, FeatureOrder order, EditorFeature& feature) {
  detachFeature(feature);
  // Stops at the first strictly greater place, so features with the same place keep the order in
  // which they were attached.
  auto after = std::find_if(entry.features.begin(), entry.features.end(),
                            [order](const AttachedFeature& attached) { return attached.order > order; });
  entry.features.insert(after, {order, &feature});
  feature.entry_ = &entry;
}

bool attachFeature(const ScintillaEditor& ed, FeatureOrder order, EditorFeature& feature) {
  EditorInstance* entry = editorEntry(ed);
  if (!entry) return false;
  attachFeature(*entry, order, feature);
  return true;
}

void detachFeature(EditorFeature& feature) {
  if (!feature.entry_) return;
  std::erase_if(feature.entry_->features,
                [&feature](const AttachedFeature& attached) { return attached.feature == &feature; });
  feature.entry_ = nullptr;
}

std::vector<EditorFeature*> featuresOf(const EditorInstance& entry) {
  std::vector<EditorFeature*> features;
  features.reserve(entry.features.size());
  for (const AttachedFeature& attached : entry.features) features.push_back(attached.feature);
  return features;
}

bool stillAttached(const EditorInstance& entry, const EditorFeature* feature) {
  return std::any_of(entry.features.begin(), entry.features.end(),
                     [feature](const AttachedFeature& attached) { return attached.feature == feature; });
}

}  // namespace tovaro
