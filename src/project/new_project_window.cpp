/*
 * Lays out a frameless, modal dialog at fixed pixel positions and turns its texts into a new
 * project. The constructor builds the widgets and fills the path box; browsing may replace that
 * path. Creation then runs in a fixed order: empty fields are looked for first, then the kind is
 * checked, and only then is the project made. Each failed check puts its message into the one
 * label missing_ and returns with the dialog still open. A returned source path is announced
 * through projectCreated before the dialog accepts.
 */
#include "project/new_project_window.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/core/data_folders.h"
#include "common/placed_button.h"
#include "common/window_frame.h"
#include "project/core/new_project.h"
#include "project/core/project_template.h"

namespace tovaro {

namespace {

constexpr int kTitleHeight = 40;  // the band at the top that drags the window

// Puts the box 26 pixels below its caption's top: with top = 60 it spans 86 to 116, which leaves
// 14 pixels before the next caption at 130. Both widgets belong to `parent`, so the caller keeps
// only a plain pointer.
QLineEdit* makeField(QWidget* parent, const char* caption, const char* name, int top) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setGeometry(84, top, 310, 24);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromUtf8(name));
  edit->setGeometry(84, top + 26, 310, 30);
  return edit;
}

// The default for chooser_, which setFolderChooser can replace. Qt returns a null string when the
// user cancels, and that counts as empty.
QString chooseFolder(QWidget* parent, const QString& title, const QString& start) {
  return QFileDialog::getExistingDirectory(parent, title, start);
}

}  // namespace

NewProjectWindow::NewProjectWindow(QWidget* parent) : QDialog(parent), chooser_(chooseFolder) {
  setObjectName(QStringLiteral("NewProjectWindow"));
  setWindowTitle(QStringLiteral("新建项目"));
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  setModal(true);
  setFixedSize(478, 557);
  new WindowFrame(this, kTitleHeight, WindowFrame::Resizing::Off);

  auto* title = new QLabel(QStringLiteral("新建项目"), this);
  title->setGeometry(16, 8, 200, 24);
  connect(placedButton(this, "small", QStringLiteral("—"), QRect(406, 6, 30, 26)), &QPushButton::clicked,
          this, &QWidget::showMinimized);
  connect(placedButton(this, "close", QStringLiteral("×"), QRect(440, 6, 30, 26)), &QPushButton::clicked,
          this, &QDialog::reject);

  projectName_ = makeField(this, "项目名称", "编辑框_项目名", 60);
  packageName_ = makeField(this, "包名", "编辑框_包名", 130);
  className_ = makeField(this, "类名", "编辑框_类名", 200);
  path_ = makeField(this, "路径", "编辑框_路径", 270);
  packageName_->setToolTip(
      QStringLiteral("包名：项目里存放源文件的文件夹名，如 app；源文件建在 项目名称/包名/ 下"));
  className_->setToolTip(QStringLiteral("类名：主类的名字，也是源文件的名字，如 Hello"));
  path_->setToolTip(QStringLiteral("路径：项目文件夹建在这个文件夹里"));
  // The path caption starts at 270, so its box starts at 270 + 26 = 296; the button uses the same
  // top and height to stand level with it.
  connect(placedButton(this, "按钮_打开", QStringLiteral("..."), QRect(400, 296, 40, 30)),
          &QPushButton::clicked, this, &NewProjectWindow::browseProjectPath);

  auto* kindCaption = new QLabel(QStringLiteral("类型"), this);
  kindCaption->setGeometry(84, 340, 310, 24);
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("组合框EX2"));
  kind_->setGeometry(84, 366, 310, 30);
  // The user may type any text here, so createProject has to check the kind. NoInsert keeps typed
  // text out of the list.
  kind_->setEditable(true);
  kind_->setInsertPolicy(QComboBox::NoInsert);
  kind_->addItems({kKindPlainJava, kKindChineseSource, kKindWindowProgram});
  kind_->setCurrentText(kKindPlainJava);

  missing_ = new QLabel(this);
  missing_->setObjectName(QStringLiteral("缺项提示"));
  missing_->setGeometry(84, 410, 310, 30);
  missing_->setStyleSheet(QStringLiteral("color: #b3261e;"));

  // The note goes once the user fills in what it asked for.
  for (QLineEdit* field : {projectName_, packageName_, className_, path_})
    connect(field, &QLineEdit::textEdited, missing_, &QLabel::clear);

  auto* create = placedButton(this, "title5", QStringLiteral("创 建"), QRect(164, 450, 150, 40));
  create->setFocusPolicy(Qt::StrongFocus);
  connect(create, &QPushButton::clicked, this, &NewProjectWindow::createProject);

  // The default project folder exists whenever the window opens.
  std::error_code ignored;
  // The error_code overload reports a filesystem error without throwing, so the window opens even
  // when the folder cannot be made. A folder that already exists is no error.
  std::filesystem::create_directory(writablePath("临时项目"), ignored);
  path_->setText(QString::fromStdString(defaultProjectFolder()));
}

void NewProjectWindow::browseProjectPath() {
  QString chosen = chooser_(this, QStringLiteral("创建工程"), path_->text());
  if (!chosen.isEmpty()) path_->setText(chosen);
}

QString NewProjectWindow::kind() const { return kind_->currentText(); }

void NewProjectWindow::createProject() {
  // Says what is missing before anything is made.
  QStringList empty;
  // Set together with the first name added to `empty`, so it is not null when that list has
  // entries. With package and path blank, the note reads 请填写：包名、路径 and the package box gets the
  // focus.
  QLineEdit* firstEmpty = nullptr;
  for (auto [field, name] :
       {std::pair{projectName_, "项目名称"}, {packageName_, "包名"}, {className_, "类名"}, {path_, "路径"}}) {
    if (!field->text().isEmpty()) continue;
    empty << QString::fromUtf8(name);
    if (!firstEmpty) firstEmpty = field;
  }
  if (!empty.isEmpty()) {
    missing_->setText(QStringLiteral("请填写：") + empty.join(QStringLiteral("、")));
    firstEmpty->setFocus();
    return;
  }
  // An empty template text marks a kind that cannot be made, which catches free text typed into
  // the editable box.
  if (templateText(kind().toStdString()).empty()) {
    missing_->setText(QStringLiteral("类型只能是 原生程序、中文封装 或 窗口程序"));
    kind_->setFocus();
    return;
  }
  missing_->clear();
  // The values are bound by position and all have the same type, so the compiler would not notice
  // two of them swapped.
  NewProjectFields fields{projectName_->text().toStdString(), packageName_->text().toStdString(),
                          className_->text().toStdString(), path_->text().toStdString(),
                          kind_->currentText().toStdString()};
  // The qualification is needed: inside this method the plain name finds the member function,
  // which takes no arguments.
  auto file = tovaro::createProject(fields);
  if (!file) return;
  emit projectCreated(QString::fromStdString(*file));
  accept();
}

}  // namespace tovaro
