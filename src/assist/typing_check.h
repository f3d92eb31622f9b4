// Errors as the user types: a short while after the last change to a .tq or
// .java document (and after one is opened or shown), its text is sent to
// the warm compile server to be analysed, and what the compiler finds is
// shown in the document: a squiggle under the span (red for errors, softer
// for warnings), a mark in the margin, the compiler's message in a tip when
// the mouse rests on either. A newer change abandons the check before, and
// a result for text that has changed since is dropped; the window never
// waits for a check.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assist/core/typing_check_marks.h"
#include "editor/editor_feature.h"
#include "editor/scintilla_editor.h"
#include "project/document_table.h"
#include "runner/analyse_client.h"
#include "runner/core/environment_store.h"

namespace tovaro {

class TabDocuments;

// Quiet time after the last change before a check starts.
inline constexpr int kCheckIdleMs = 300;
// Documents longer than this are not checked.
inline constexpr sptr kCheckMaxLines = 20000;

// A feature of the visible editor: every text change starts the idle wait.
class TypingCheck : public QObject, public EditorFeature {
  Q_OBJECT
 public:
  struct Parts {
    TabDocuments* tabs = nullptr;
    // The text of the project-kind box: a window program sees JavaFX.
    std::function<std::string()> projectKind;
    // The server's setting: its javac, working folder and the runs' variables.
    std::string javacRealPath;
    std::string workingFolder;
    EnvironmentOverrides environment;
    std::string javaFxFolder;  // "" without JavaFX
    // Starts the server unless it runs; the check waits for it to listen.
    std::function<void()> startServer;
  };
  TypingCheck(const Parts& parts, QObject* parent = nullptr);

  // Checks the visible document again after the idle wait (the project
  // kind changed, say).
  void recheck() { scheduleCheck(); }
  // The tip for the mark under `position` of the visible document (shown,
  // true) or none there (false); at dwell end the tip closes.
  bool showTipAt(sptr position, bool dwellEnd);
  // The tip text for the mark at `position`, "" when there is none.
  std::string tipAt(sptr position) const;
  // Moves the caret to the next (+1) or previous (-1) mark of the visible
  // document, around the end, and shows its tip; false when it has none.
  bool step(int direction);
  // Marks shown in the visible document, in the document's order.
  std::vector<CheckMark> shownMarks() const;
  // A check is on its way to the server or back.
  bool checking() const { return client_.busy(); }
  // The mark's tip shown last (UTF-8); empty after a dwell end.
  const std::string& shownTip() const { return shownTip_; }

 signals:
  // After the marks of a check were put into the visible document.
  void marksShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Shown {
    CheckMark mark;  // on the document's own line
    std::string tip;
    int markerHandle = -1;
  };
  // Checks after `delayMs`: the idle wait after typing, none for a document
  // just shown (nobody is typing in it yet).
  void scheduleCheck(int delayMs = kCheckIdleMs);
  void onTextModified(const TextModified& modified) override;
  void checkNow();
  void clearMarks(sptr document);
  void showMarks(const std::vector<CheckMark>& marks, const std::string& text, const std::string& java,
                 const std::string& className, bool dialect);
  // A dialect project's other files, translated, as the analyser sees them.
  std::vector<std::pair<std::string, std::string>> otherDialectSources(const std::string& folder,
                                                                       const std::string& self);
  // The marks' starts in the visible document, in order.
  std::vector<std::pair<sptr, const Shown*>> markPositions() const;

  Parts parts_;
  ScintillaEditor editor_;
  QTimer idle_;
  // While the server starts (a JVM warming up) the check waits for its
  // socket to appear in the sockets' folder; only a socket that is there but
  // refuses (bound, not listening yet, or left by a server that died) is
  // tried again on a timer.
  QFileSystemWatcher serverFolder_;
  std::string awaitedSocket_;  // the socket the watch of its folder waits for
  QTimer retry_;
  int retries_ = 0;           // for the current text
  bool serverAsked_ = false;  // the server was asked to start for the current text
  AnalyseClient client_;
  int generation_ = 0;
  // By the Document shown when they were made; a closing Document's go.
  DocumentTable<std::vector<Shown>> shown_{this};
  std::string shownTip_;
  // Translations of the other dialect files, by path, while their file stays the same.
  struct Translated {
    long long size = -1, time = -1;
    std::string name, java;
  };
  std::map<std::string, Translated> translated_;
};

}  // namespace tovaro
