#include "project/change_marker.h"

#include <sys/stat.h>

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <ctime>

#include "editor/document_state.h"
#include "project/tab_documents.h"
#include "version.h"

namespace tovaro {
namespace {

constexpr int kRed = 255;
constexpr int kBlack = 0;

// File times tick coarsely (a few milliseconds here, two seconds on some
// file systems): a second write soon after the one we read can keep the same
// size and times. Until the file's times lie this far before our read, it is
// read again on every look.
constexpr long long kTimeGranuleNs = 3'000'000'000LL;
constexpr int kTickMs = 500;

long long nanoseconds(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

long long nowNs() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return nanoseconds(now);
}

}  // namespace

QString productCaption() { return QStringLiteral("TovaroV" TOVARO_VERSION); }

ChangeMarker::ChangeMarker(TabDocuments& tabs, QPushButton* fileNameButton, QTimer* timer, QObject* parent)
    : QObject(parent), tabs_(tabs), button_(fileNameButton), timer_(timer) {
  attachFeature(tabs_.editor(), FeatureOrder::ChangeMarking, *this);
  // Another editor may have changed a document while its tab was not shown.
  connect(&tabs_, &TabDocuments::currentTabChanged, this, [this] {
    haveText_ = false;
    wake();
  });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &ChangeMarker::wake);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &ChangeMarker::wake);
  // A file system without change notices still gets looked at when the
  // user comes back to the window.
  if (QWidget* window = button_->window()) window->installEventFilter(this);
  connect(timer, &QTimer::timeout, this, &ChangeMarker::refreshUnsavedMarker);
  timer->start(kTickMs);
}

void ChangeMarker::wake() {
  if (!timer_->isActive() || timer_->remainingTime() > kTickMs) timer_->start(kTickMs);
}

void ChangeMarker::onTextModified(const TextModified&) {
  ++edits_;
  wake();
}

void ChangeMarker::refreshUnsavedMarker() {
  int current = tabs_.currentTab();
  if (current == kNoticeTab) {
    if (button_->text() != productCaption()) button_->setText(productCaption());
    timer_->stop();
    return;
  }
  QString title = tabs_.title(current);
  if (compareWithDisk())
    showCaption(title + QLatin1Char('*'), kRed);
  else
    showCaption(title, kBlack);
  // Until the file's times lie well before its last read, a write within
  // the same time granule could leave no trace in them: it is read once
  // more when the granule has passed (a change notice wakes it sooner).
  long long age = fileReadNs_ - std::max(fileStamp_.modifiedNs, fileStamp_.changedNs);
  if (!fileStamp_.exists || age > kTimeGranuleNs)
    timer_->stop();
  else
    timer_->start(std::max<long long>(kTickMs, (kTimeGranuleNs - age) / 1'000'000 + 1));
}

bool ChangeMarker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate) wake();
  return QObject::eventFilter(watched, event);
}

void ChangeMarker::watch(const std::string& path) {
  QStringList old = watcher_.files() + watcher_.directories();
  if (!old.isEmpty()) watcher_.removePaths(old);
  if (path.empty()) return;
  QFileInfo file(QString::fromStdString(path));
  QStringList paths;
  if (file.exists()) paths << file.absoluteFilePath();
  if (file.absoluteDir().exists()) paths << file.absolutePath();
  if (!paths.isEmpty()) watcher_.addPaths(paths);
}

bool ChangeMarker::currentTabModified() { return compareWithDisk(); }

ChangeMarker::FileStamp ChangeMarker::stampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modifiedNs = nanoseconds(st.st_mtim);
  stamp.changedNs = nanoseconds(st.st_ctim);
  return stamp;
}

ChangeMarker::TextStamp ChangeMarker::currentTextStamp() const {
  TextStamp stamp;
  stamp.document = tabs_.editor().document();
  stamp.edits = edits_;
  stamp.encoding = tabs_.file(tabs_.currentTab()).encoding;
  if (const DocumentState* state = documentState(stamp.document))
    stamp.deferredSize = state->deferredRest.size();
  return stamp;
}

bool ChangeMarker::compareWithDisk() {
  bool changed = false;

  std::string path = tabs_.path(tabs_.currentTab());
  long long readNs = nowNs();  // taken before the stamp, so a write after it shows in the times
  FileStamp stamp = stampOf(path);
  bool settled = fileReadNs_ - std::max(fileStamp_.modifiedNs, fileStamp_.changedNs) > kTimeGranuleNs;
  if (!haveFile_ || path != filePath_ || !(stamp == fileStamp_) || (stamp.exists && !settled)) {
    // A new path, or a file replaced, removed or created: watch what is there now.
    if (!haveFile_ || path != filePath_ || stamp.inode != fileStamp_.inode ||
        stamp.device != fileStamp_.device || stamp.exists != fileStamp_.exists)
      watch(path);
    std::string bytes;
    if (stamp.exists) bytes = readFileBytes(path).value_or(std::string());
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));  // the text ends at a zero byte
    // An unchanged path and stamp (the re-reads of a recent file) usually give the same bytes.
    changed = !haveFile_ || bytes != fileBytes_;
    fileBytes_ = std::move(bytes);
    filePath_ = path;
    fileStamp_ = stamp;
    fileReadNs_ = readNs;
    haveFile_ = true;
  }

  TextStamp textStamp = currentTextStamp();
  if (!haveText_ || !(textStamp == textStamp_)) {
    // The whole document, with a long document's part that is not loaded yet.
    textBytes_ = encodeSourceText(tabs_.currentText(), textStamp.encoding).value_or(std::string());
    textStamp_ = textStamp;
    haveText_ = true;
    changed = true;
  }

  if (changed) differs_ = textBytes_ != fileBytes_;
  return differs_;
}

void ChangeMarker::showCaption(const QString& caption, int colour) {
  if (button_->text() != caption) button_->setText(caption);
  if (colour == colour_) return;
  colour_ = colour;
  // A colour of the widget's own beats the window's style sheet. Windows
  // colour values keep red in the low byte.
  button_->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);")
                             .arg(colour & 0xFF)
                             .arg((colour >> 8) & 0xFF)
                             .arg((colour >> 16) & 0xFF));
}

}  // namespace tovaro
