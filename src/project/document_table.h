// A feature's records kept per Document, for features above the project
// layer that cannot keep them in the Document itself: a record goes when its
// Document announces its closing, so none outlives its tab or is found by a
// later one.
#pragma once

#include <QObject>
#include <map>
#include <utility>

#include "project/document.h"

namespace tovaro {

template <class T>
class DocumentTable {
 public:
  // `owner` is the feature: the closing connections end with it.
  explicit DocumentTable(QObject* owner) : owner_(owner) {}
  DocumentTable(const DocumentTable&) = delete;
  DocumentTable& operator=(const DocumentTable&) = delete;
  ~DocumentTable() {
    for (auto& [document, row] : rows_) QObject::disconnect(row.closing);
  }

  // The record of `document`, made from `initial` when it has none; true
  // when made now. A null document (one no tab holds) may have a record too,
  // which stays until erased.
  std::pair<T&, bool> emplace(Document* document, T initial = T{}) {
    auto [it, added] = rows_.try_emplace(document, Row{std::move(initial), {}});
    if (added && document)
      it->second.closing = QObject::connect(document, &Document::closing, owner_,
                                            [this](Document* closing) { rows_.erase(closing); });
    return {it->second.value, added};
  }
  // nullptr when `document` has no record.
  T* find(const Document* document) {
    auto it = rows_.find(document);
    return it == rows_.end() ? nullptr : &it->second.value;
  }
  const T* find(const Document* document) const {
    auto it = rows_.find(document);
    return it == rows_.end() ? nullptr : &it->second.value;
  }
  void erase(const Document* document) {
    auto it = rows_.find(document);
    if (it == rows_.end()) return;
    QObject::disconnect(it->second.closing);
    rows_.erase(it);
  }
  size_t size() const { return rows_.size(); }

 private:
  struct Row {
    T value;
    QMetaObject::Connection closing;
  };
  QObject* owner_;
  std::map<const Document*, Row> rows_;
};

}  // namespace tovaro
