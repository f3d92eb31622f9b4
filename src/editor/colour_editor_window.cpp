/*
 * Shows a colour file as editable text in a fixed-size dialog and writes it back. Reading turns
 * the bytes into text with bare LF line ends and notes whether CR LF has to return; save() puts
 * the line ends back and encodes as GBK. Picking a scheme that could be remembered reloads the
 * edit box, which replaces any unsaved text there.
 */
#include "editor/colour_editor_window.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

#include "common/core/source_file.h"
#include "common/core/texts.h"
#include "common/placed_button.h"
#include "common/window_frame.h"
#include "editor/colour_scheme_menu.h"
#include "editor/core/colour_files.h"

namespace tovaro {
namespace {

struct ColourFileText {
  QString text;
  bool crlf = true;  // Windows line ends unless the file has only LF
};

ColourFileText readColourFileText() {
  ColourFileText file;
  auto bytes = readFileBytes(colourFileToRead());
  // An unreadable file gives an empty edit box, with CR LF for the next save.
  if (!bytes) return file;
  // GBK is tried first because save() writes it; only bytes that do not decode as GBK are taken as
  // UTF-8.
  auto utf8 = decodeGbk(*bytes);
  QString text = utf8 ? QString::fromStdString(*utf8) : QString::fromUtf8(*bytes);
  // This must come before the replacement below, which changes `text` itself. "a\nb" gives false,
  // "a\r\nb" and a text without line breaks give true; a mixed file counts as CR LF and is saved
  // with CR LF throughout.
  file.crlf = text.contains(QStringLiteral("\r\n")) || !text.contains(QLatin1Char('\n'));
  file.text = text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return file;
}

}  // namespace

ColourEditorWindow::ColourEditorWindow(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
  setObjectName("ColourEditorWindow");
  setWindowTitle(QStringLiteral("配色参数"));
  setFixedSize(746, 516);
  setAttribute(Qt::WA_StyledBackground);
  new WindowFrame(this, WindowFrame::kWholeWindow, WindowFrame::Resizing::Off);

  auto* title = new QLabel(QStringLiteral("配色参数"), this);
  title->setObjectName("title4");
  title->setGeometry(31, 20, 228, 30);

  text_ = new QPlainTextEdit(this);
  text_->setObjectName("编辑框_包名");
  text_->setGeometry(28, 60, 690, 370);
  // Needs text_ to exist already. status_ is created later, since the menu's handler touches it
  // only when an entry is picked.
  showChosenFile();
  addSchemeMenu();

  status_ = new QLabel(this);
  status_->setObjectName("saveStatus");
  status_->setGeometry(28, 460, 560, 30);

  auto* saveButton = placedButton(this, "title5", QStringLiteral("确 定 修 改"), QRect(597, 460, 99, 30));
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  placedButton(this, "Pull3", QString(), QRect(696, 460, 20, 30))->setEnabled(false);
  auto* closeButton = placedButton(this, "close", QStringLiteral("×"), QRect(715, 14, 13, 13));
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* minimiseButton = placedButton(this, "small", QStringLiteral("–"), QRect(693, 14, 13, 13));
  connect(minimiseButton, &QPushButton::clicked, this, &QWidget::showMinimized);
}

void ColourEditorWindow::showChosenFile() {
  ColourFileText file = readColourFileText();
  crlf_ = file.crlf;
  text_->setPlainText(file.text);
}

// A small menu of the shipped schemes; the choice is remembered and applies
// at once.
void ColourEditorWindow::addSchemeMenu() {
  auto* button = new QToolButton(this);
  button->setObjectName("配色方案");
  button->setText(QStringLiteral("配色方案"));
  button->setGeometry(598, 20, 120, 30);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setFocusPolicy(Qt::NoFocus);
  auto* menu = new QMenu(button);
  addColourSchemeEntries(*menu, [this](const QString& name, bool remembered) {
    // The choice is already stored at this point, so the reload reads the new scheme's file. If
    // storing failed, the box keeps its text.
    if (remembered) showChosenFile();
    status_->setText(colourSchemeChosenText(name, remembered));
    if (remembered) emit schemeChosen();
  });
  button->setMenu(menu);
}

bool ColourEditorWindow::save() {
  QString text = text_->toPlainText();
  // toPlainText() separates lines with LF alone, so no CR is doubled here.
  if (crlf_) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  auto bytes = encodeGbk(text.toStdString());
  // Installed, this is the user's own copy, in a folder that may not exist yet.
  std::string path = colourFileToWrite();
  std::error_code ignored;
  // An error here needs no handling of its own: without the folder the write below fails and the
  // status line says so.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  // Text that cannot be encoded leaves `bytes` empty, and then the file is not touched.
  bool saved = bytes && writeFileAtomic(path, *bytes);
  status_->setText(saved ? QStringLiteral("已保存，下次启动时生效。")
                         : QStringLiteral("无法写入 %1，文件未改变。").arg(QString::fromStdString(path)));
  return saved;
}

}  // namespace tovaro
