// At start, the recovery copies left by an earlier session that ended with
// unsaved edits are offered: 恢复 (Enter) opens each file and puts the copy's
// text into its tab as an unsaved edit (one Ctrl+Z brings the file's text
// back); 丢弃 removes the copies; 以后再说 (Escape) keeps them for the next
// start.
#pragma once

class QWidget;

namespace tovaro {

class FileOpener;
class RecoveryKeeper;
class TabDocuments;

void offerRecoveryCopies(QWidget* window, RecoveryKeeper& recovery, FileOpener& opener, TabDocuments& tabs);

}  // namespace tovaro
