/*
 * Collects three input method variables and whether Qt has an fcitx plugin, and lets
 * inputMethodNotice word the result.
 */
#include "shell/input_method_check.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>

#include "shell/core/input_method_notice.h"

namespace tovaro {
namespace {

// An unset variable reads as empty. The view points into the environment itself, so it must be
// used before that variable changes.
std::string_view environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// Qt loads input contexts from the platforminputcontexts plugins on its
// library paths.
bool qtHasFcitxContext() {
  for (const QString& path : QCoreApplication::libraryPaths()) {
    QDir plugins(path + QStringLiteral("/platforminputcontexts"));
    // A library path without this folder lists nothing and is passed over.
    if (!plugins.entryList({QStringLiteral("*fcitx*")}, QDir::Files).isEmpty()) return true;
  }
  return false;
}

}  // namespace

QString inputMethodProblem() {
  InputMethodEnvironment environment{environmentValue("QT_IM_MODULE"), environmentValue("XMODIFIERS"),
                                     environmentValue("GTK_IM_MODULE")};
  return QString::fromStdString(inputMethodNotice(environment, qtHasFcitxContext()));
}

}  // namespace tovaro
