/*
 * Checks the visible document while the user types and marks what the compile server reports. A
 * change or tab switch goes through scheduleCheck, which drops work in flight and restarts the
 * idle timer; checkNow then sends the current text, translated first for a dialect document. The
 * answer reaches showMarks, which draws the marks and stores an entry for each; tips and stepping
 * read those entries. When no server listens, the check is repeated once its socket appears or a
 * retry timer fires. A generation number ties each answer to its request.
 */
#include "assist/typing_check.h"

#include <sys/stat.h>

#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <filesystem>

#include "common/core/source_file.h"
#include "common/core/text_utils.h"
#include "common/user_settings.h"
#include "editor/editor_registry.h"
#include "editor/input_composition.h"
#include "editor/marker_numbers.h"
#include "project/core/project_template.h"
#include "project/tab_documents.h"
#include "runner/core/command_lines.h"
#include "runner/core/compile_server_place.h"
#include "translate/translate_file.h"
#include "translate/translate_source.h"

namespace tovaro {
namespace {

using Sci = QsciScintillaBase;

constexpr int kErrorColour = 0x0000FF;    // red (Windows colour value)
constexpr int kWarningColour = 0x00A5FF;  // orange
// The other dialect files a check translates: their largest size, and the
// entries of the folder looked at.
constexpr size_t kMaxDialectFileBytes = 512u << 10;
constexpr size_t kMaxFolderEntries = 2000;
// A socket that refuses is tried again this often, this many times.
constexpr int kRetryMs = 1000;
constexpr int kMaxRetries = 120;

int indicatorOf(const CheckMark& mark) { return mark.error ? kErrorIndicator : kWarningIndicator; }
int markerOf(const CheckMark& mark) { return mark.error ? kErrorMarker : kWarningMarker; }

}  // namespace

TypingCheck::TypingCheck(const Parts& parts, QObject* parent)
    : QObject(parent), parts_(parts), editor_(parts.tabs->editor()) {
  idle_.setSingleShot(true);
  // A check after the idle wait starts with a fresh retry budget and may ask for the server again.
  // The retry timer and the folder watch call checkNow directly, so both values carry over.
  connect(&idle_, &QTimer::timeout, this, [this] {
    retries_ = 0;
    serverAsked_ = false;
    checkNow();
  });
  retry_.setSingleShot(true);
  connect(&retry_, &QTimer::timeout, this, &TypingCheck::checkNow);
  connect(&serverFolder_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& folder) {
    // The server makes its lock file when it starts and its socket once it
    // listens: only the socket is worth building the request again.
    struct stat st {};
    if (::stat(awaitedSocket_.c_str(), &st) != 0) return;
    // The watch ends before the check, so later changes in the folder do not set off further ones.
    serverFolder_.removePath(folder);
    checkNow();
  });
  QsciScintillaBase* window = editor_.window();
  editor_.send(Sci::SCI_INDICSETSTYLE, kErrorIndicator, Sci::INDIC_SQUIGGLE);
  editor_.send(Sci::SCI_INDICSETFORE, kErrorIndicator, kErrorColour);
  editor_.send(Sci::SCI_INDICSETSTYLE, kWarningIndicator, Sci::INDIC_SQUIGGLE);
  editor_.send(Sci::SCI_INDICSETFORE, kWarningIndicator, kWarningColour);
  editor_.markerDefine(kErrorMarker, Sci::SC_MARK_SMALLRECT);
  editor_.markerSetBack(kErrorMarker, kErrorColour);
  editor_.markerSetFore(kErrorMarker, kErrorColour);
  editor_.markerDefine(kWarningMarker, Sci::SC_MARK_SMALLRECT);
  editor_.markerSetBack(kWarningMarker, kWarningColour);
  editor_.markerSetFore(kWarningMarker, kWarningColour);

  attachFeature(editor_, FeatureOrder::TypingCheck, *this);
  connect(parts_.tabs, &TabDocuments::currentTabChanged, this, [this] { scheduleCheck(0); });
  window->viewport()->installEventFilter(this);
}

void TypingCheck::scheduleCheck(int delayMs) {
  // What is in flight is for older text now.
  ++generation_;
  client_.cancel();
  retry_.stop();
  if (!serverFolder_.directories().isEmpty()) serverFolder_.removePaths(serverFolder_.directories());
  // Starting a running timer restarts it, so a burst of typing leads to one check, delayMs after
  // its last change.
  idle_.start(delayMs);
}

void TypingCheck::onTextModified(const TextModified& modified) {
  // A whole text put into an empty document (a file opened, or a paste) is
  // not typing: it is checked without the idle wait.
  bool wholeText = (modified.modificationType & Sci::SC_MOD_INSERTTEXT) && modified.position == 0 &&
                   modified.length > 1 && modified.length == editor_.length();
  // The inserted length equals the document's new length only when nothing was there before. The
  // test for more than one byte keeps a single typed letter on the idle wait.
  scheduleCheck(wholeText ? 0 : kCheckIdleMs);
}

void TypingCheck::checkNow() {
  // Uncommitted composition text is not the user's yet: its commit or its
  // cancel changes the text again and schedules the next check.
  if (InputComposition::composingIn(editor_.window())) return;
  sptr document = editor_.document();
  int tab = parts_.tabs->currentTab();
  std::string title = parts_.tabs->title(tab).toStdString();
  std::string path = parts_.tabs->path(tab);
  bool dialect = isDialectFile(title);
  bool java = endsWithIgnoringCase(title, ".java");
  // A long document not loaded whole, or too long, is left alone.
  bool tooLong = editor_.lineCount() > kCheckMaxLines || !deferredTextOf(editor_, document).empty();
  // Marks of an earlier check are removed here too, so switching the setting off or outgrowing the
  // line limit clears them at the next check.
  if ((!dialect && !java) || tooLong || !settingFlag(setting_keys::kCheckAsYouType, true)) {
    clearMarks(document);
    return;
  }
  std::optional<CompileServerAddress> server =
      compileServerAddress(parts_.javacRealPath, parts_.workingFolder, parts_.environment);
  if (!server) return;
  std::string folder = path.empty() ? std::string() : directoryOf(path);
  std::string text = editor_.text(editor_.textLength());
  std::string className = dialect ? classNameFromFileName(title) : removeAll(title, ".java");
  std::string source = dialect ? translateSource(text, className) : text;

  std::string javaFx =
      parts_.projectKind && parts_.projectKind() == kKindWindowProgram ? parts_.javaFxFolder : "";
  TextEncoding encoding = parts_.tabs->file(tab).encoding;
  AnalyseRequest request = analyseRequestFor(javacArguments(encoding), folder, javaFx);
  request.fingerprint = server->fingerprint;
  request.fileName = className + ".java";
  request.text = source;
  if (dialect && !folder.empty()) request.otherSources = otherDialectSources(folder, path);

  std::string socket = server->socket;
  // A retry arrives here without passing through scheduleCheck, so the number is raised again and
  // an older request's answer no longer matches.
  int generation = ++generation_;
  // Copies of the text and its translation travel with the request, so marks are placed against
  // exactly what was analysed, even though the answer comes later.
  auto shown = [this, generation, document, text, source, className, dialect](std::vector<CheckMark> marks) {
    // Only for the text that was checked, still shown.
    if (generation != generation_ || editor_.document() != document ||
        editor_.text(editor_.textLength()) != text)
      return;
    showMarks(marks, text, source, className, dialect);
  };
  auto noServer = [this, generation, socket, folder = std::filesystem::path(socket).parent_path().string()] {
    // Not started yet, or ended (idle): started, and the same text checked
    // again once it listens.
    if (generation != generation_) return;
    if (!serverAsked_ && parts_.startServer) parts_.startServer();
    serverAsked_ = true;
    struct stat st {};
    // Without a socket file the folder is watched; a file that exists although no server answered
    // is tried again by timer.
    if (::stat(socket.c_str(), &st) != 0) {
      awaitedSocket_ = socket;
      serverFolder_.addPath(QString::fromStdString(folder));
      // The socket may have come between the connect and the watch.
      if (::stat(socket.c_str(), &st) != 0) return;
      serverFolder_.removePath(QString::fromStdString(folder));
    }
    // 120 retries, one second apart, give the server about two minutes; after that the next change
    // or tab switch has to start a new check.
    if (retries_++ < kMaxRetries) retry_.start(kRetryMs);
  };
  client_.send(socket, request, shown, noServer);
}

// Collects translations of the dialect files beside the checked one, reusing those in translated_
// whose size and modification time still match. A folder that cannot be opened gives an empty
// list. Folder order is unspecified, so once a limit is reached, which files are included is not
// defined.
std::vector<std::pair<std::string, std::string>> TypingCheck::otherDialectSources(const std::string& folder,
                                                                                  const std::string& self) {
  std::vector<std::pair<std::string, std::string>> sources;
  std::error_code error;
  size_t total = 0;
  std::map<std::string, Translated> kept;
  size_t looked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // A folder of thousands of files is no project: it is not searched on.
    if (++looked > kMaxFolderEntries) break;
    std::string path = entry.path().string();
    std::string name = entry.path().filename().string();
    if (path == self || !isDialectFile(name)) continue;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<size_t>(st.st_size) > kMaxDialectFileBytes)
      continue;
    // The size of the translation is not known yet, so twice the source's size is assumed: a 100
    // KB file needs 200 KB of room left. The true size is added to the total afterwards.
    if (sources.size() >= kAnalyseMaxOtherSources ||
        total + static_cast<size_t>(st.st_size) * 2 > kAnalyseMaxOtherSourcesTotal)
      break;
    Translated& known = translated_[path];
    if (known.size != st.st_size || known.time != st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec) {
      std::string className = classNameFromFileName(name);
      TranslatedSource translated = translateSourceFile(path, className);
      known = {st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, className + ".java",
               translated.java};
    }
    total += known.java.size();
    sources.emplace_back(known.name, known.java);
    kept[path] = known;
  }
  // Keeps just the files taken in this pass, so entries of deleted or renamed files do not pile
  // up.
  translated_ = std::move(kept);
  return sources;
}

// Indicator and marker messages act on the document the editor shows, so a call for another one
// does nothing.
void TypingCheck::clearMarks(sptr document) {
  if (document != editor_.document()) return;
  sptr length = editor_.length();
  for (int indicator : {kErrorIndicator, kWarningIndicator}) {
    editor_.send(Sci::SCI_SETINDICATORCURRENT, indicator);
    editor_.send(Sci::SCI_INDICATORCLEARRANGE, 0, length);
  }
  editor_.send(Sci::SCI_MARKERDELETEALL, kErrorMarker);
  editor_.send(Sci::SCI_MARKERDELETEALL, kWarningMarker);
  // The entry stays until its Document closes (then it goes with it).
  if (std::vector<Shown>* found = shown_.find(parts_.tabs->shownDocument())) found->clear();
}

// Replaces the shown marks by a new set. A mark's place in the list, counted from 1, becomes the
// value of its squiggle, which leads tipAt and markPositions back to the entry. The list must not
// be reordered or shortened while its squiggles stand.
void TypingCheck::showMarks(const std::vector<CheckMark>& marks, const std::string& text,
                            const std::string& java, const std::string& className, bool dialect) {
  sptr document = editor_.document();
  clearMarks(document);
  std::vector<std::string_view> lines = textLines(text);
  std::vector<std::string_view> javaLines = textLines(java);
  std::vector<Shown>& shown = shown_.emplace(parts_.tabs->shownDocument()).first;
  for (CheckMark mark : marks) {
    if (mark.line < 0 || static_cast<size_t>(mark.line) >= lines.size()) continue;
    std::string_view line = lines[static_cast<size_t>(mark.line)];
    std::optional<std::string> hint;
    if (dialect && static_cast<size_t>(mark.line) < javaLines.size()) {
      mark = markOnSourceLine(mark, line, javaLines[static_cast<size_t>(mark.line)], className);
      if (mark.error) hint = untranslatedWordHint(line, mark.start, mark.end);
    }
    auto [start, end] = underlinedSpan(mark, line);
    sptr lineStart = editor_.positionFromLine(mark.line);
    Shown entry{mark, checkTipText(mark, hint), -1};
    if (end > start) {
      editor_.send(Sci::SCI_SETINDICATORCURRENT, indicatorOf(mark));
      // The entry is not in the list yet, so size() + 1 is its number: the first gets 1, and 0
      // stays free for unmarked text.
      editor_.send(Sci::SCI_SETINDICATORVALUE, shown.size() + 1);
      editor_.send(Sci::SCI_INDICATORFILLRANGE, lineStart + start, end - start);
    }
    // The handle follows the line through later edits, while mark.line stays what the check
    // reported.
    entry.markerHandle = static_cast<int>(editor_.send(Sci::SCI_MARKERADD, mark.line, markerOf(mark)));
    shown.push_back(std::move(entry));
  }
  emit marksShown();
}

std::string TypingCheck::tipAt(sptr position) const {
  auto found = shown_.find(parts_.tabs->shownDocument());
  if (position < 0 || !found) return "";
  // Errors are asked first, so where an error and a warning overlap the error's message is
  // returned. Value 3 means entry 2, and the upper bound guards the index.
  for (int indicator : {kErrorIndicator, kWarningIndicator}) {
    sptr value = editor_.send(Sci::SCI_INDICATORVALUEAT, indicator, position);
    if (value > 0 && static_cast<size_t>(value) <= found->size())
      return (*found)[static_cast<size_t>(value - 1)].tip;
  }
  return "";
}

// Returning true makes the dwell routine leave out the keyword tip.
bool TypingCheck::showTipAt(sptr position, bool dwellEnd) {
  shownTip_.clear();
  if (dwellEnd) return false;  // the keyword tip's routine closes the tip
  std::string tip = tipAt(position);
  if (tip.empty()) return false;
  shownTip_ = tip;
  editor_.callTipShow(position, tip);
  editor_.setCallTipHighlight(0, 0);
  return true;
}

// Finds where the marks are now, after edits, sorted by position. The returned pointers lead into
// shown_ and hold only until that list changes.
std::vector<std::pair<sptr, const TypingCheck::Shown*>> TypingCheck::markPositions() const {
  std::vector<std::pair<sptr, const Shown*>> positions;
  auto found = shown_.find(parts_.tabs->shownDocument());
  if (!found) return positions;
  for (const Shown& entry : *found) {
    sptr line = editor_.send(Sci::SCI_MARKERLINEFROMHANDLE, entry.markerHandle);
    if (line < 0) continue;  // its line was deleted
    // Where its squiggle is now, else its line's start.
    sptr at = editor_.positionFromLine(line);
    sptr lineEnd = editor_.lineEndPosition(line);
    int indicator = indicatorOf(entry.mark);
    sptr value = static_cast<sptr>(&entry - found->data()) + 1;
    for (sptr p = at; p < lineEnd; p = editor_.send(Sci::SCI_INDICATOREND, indicator, p)) {
      if (editor_.send(Sci::SCI_INDICATORVALUEAT, indicator, p) == value) {
        at = p;
        break;
      }
      // The loop jumps from one run's end to the next. Where no run lies ahead the position does
      // not advance, and without this stop the loop would not end.
      if (editor_.send(Sci::SCI_INDICATOREND, indicator, p) <= p) break;
    }
    positions.emplace_back(at, &entry);
  }
  std::stable_sort(positions.begin(), positions.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return positions;
}

std::vector<CheckMark> TypingCheck::shownMarks() const {
  std::vector<CheckMark> marks;
  for (const auto& [position, entry] : markPositions()) marks.push_back(entry->mark);
  return marks;
}

// Moves the caret to the next or previous mark, wrapping at the ends. Strict comparisons move it
// off the mark it stands on: with marks at 10, 50 and 90 and the caret at 50, forward goes to 90,
// then 10; backward from 50 goes to 10.
bool TypingCheck::step(int direction) {
  std::vector<std::pair<sptr, const Shown*>> positions = markPositions();
  if (positions.empty()) return false;
  sptr caret = editor_.currentPos();
  const std::pair<sptr, const Shown*>* chosen = nullptr;
  if (direction > 0) {
    auto next =
        std::find_if(positions.begin(), positions.end(), [&](const auto& p) { return p.first > caret; });
    chosen = next == positions.end() ? &positions.front() : &*next;
  } else {
    auto previous =
        std::find_if(positions.rbegin(), positions.rend(), [&](const auto& p) { return p.first < caret; });
    chosen = previous == positions.rend() ? &positions.back() : &*previous;
  }
  editor_.gotoPos(chosen->first);
  editor_.grabFocus();
  editor_.callTipShow(chosen->first, chosen->second->tip);
  return true;
}

// Resting on a mark in the margin shows its message.
bool TypingCheck::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return false;
  auto* help = static_cast<QHelpEvent*>(event);
  int marginsWidth = 0;
  for (int margin = 0; margin < 5; ++margin)
    marginsWidth += static_cast<int>(editor_.send(Sci::SCI_GETMARGINWIDTHN, margin));
  auto found = shown_.find(parts_.tabs->shownDocument());
  if (help->pos().x() >= marginsWidth || !found) return false;
  // The position just right of the margins at the mouse's height gives the line beside the
  // pointer. Marks are then matched by handle, so they are found after edits moved them, and tips
  // sharing a line are joined.
  sptr position = editor_.send(Sci::SCI_POSITIONFROMPOINT, marginsWidth, help->pos().y());
  sptr line = editor_.lineFromPosition(position);
  std::string tips;
  for (const Shown& entry : *found)
    if (editor_.send(Sci::SCI_MARKERLINEFROMHANDLE, entry.markerHandle) == line)
      tips += (tips.empty() ? "" : "\n") + entry.tip;
  if (tips.empty()) return false;
  QToolTip::showText(help->globalPos(), QString::fromStdString(tips), static_cast<QWidget*>(watched));
  return true;
}

}  // namespace tovaro
