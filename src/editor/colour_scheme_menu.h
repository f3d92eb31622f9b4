// The choice of colour scheme as menu entries: one checkable entry per
// shipped scheme, the chosen one checked. Choosing one remembers it
// (chooseColourFile); its users apply it at once.
#pragma once

#include <QString>
#include <functional>

class QMenu;

namespace tovaro {

// The text that confirms a choice, or says that it could not be kept.
QString colourSchemeChosenText(const QString& name, bool remembered);

// Adds the entries to `menu`; `chosen` gets the scheme's name and whether the
// choice was remembered.
void addColourSchemeEntries(QMenu& menu, std::function<void(const QString& name, bool remembered)> chosen);

}  // namespace tovaro
