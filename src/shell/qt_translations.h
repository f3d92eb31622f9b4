// Qt's own texts (OK, Cancel, Open, the file dialog's labels) in Chinese,
// from Qt's translation files (Debian's qt6-translations-l10n).
#pragma once

class QCoreApplication;
class QTranslator;

namespace tovaro {

// Loads qtbase_zh_CN from Qt's translations folder and installs it on `app`,
// which owns it; nullptr when the file is not there (Qt's English texts stay).
QTranslator* installQtTranslations(QCoreApplication& app);

}  // namespace tovaro
