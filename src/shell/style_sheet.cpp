/*
 * Produces the text of the window's style sheet in a light or a dark variant, both from one light
 * source text. For the dark variant a few rules are appended, and then each six-digit hex colour
 * in the whole text is looked up in a table and exchanged. The rules are thus kept once, and the
 * two variants differ in the appended rules and the exchanged colours.
 */
#include "shell/style_sheet.h"

#include <QHash>
#include <QRegularExpression>

namespace tovaro {

namespace {

// The dark variant is derived from this text, so a colour used here without a row in darkColours()
// looks the same in both. Colours must be written as # and six lower-case hex digits, the form
// that the pattern in mainWindowStyleSheet finds.
QString lightStyleSheet() {
  return QStringLiteral(R"(
#MainWindow { background: #eef0f3; }
QWidget { font-family: "Noto Sans CJK SC", "Noto Sans", sans-serif; font-size: 12px; color: #2b2f36; }
QToolButton { border: 1px solid transparent; border-radius: 3px; background: transparent; }
QToolButton:hover { background: #dfe4ec; border-color: #c9d1dd; }
QToolButton:pressed { background: #cfd7e4; }
#工具条EX1 QFrame { background: #c3c9d2; }
QPushButton { background: #ffffff; border: 1px solid #cbd1da; border-radius: 3px; padding: 0 6px; }
QPushButton:hover { background: #f5f8fc; border-color: #9fb3cf; }
QPushButton:pressed { background: #e3e9f2; }
#超级按钮EX1 { color: #1f7a35; font-weight: bold; text-align: left; padding-left: 8px; }
#超级按钮EX4 { color: #b3261e; }
#类名 { background: transparent; border: none; font-weight: bold; color: #3c4a5c; }
#small, #big, #close { border: none; border-radius: 6px; padding: 0; }
#small { background: #f4bf4f; }
#big { background: #3fbf5a; }
#close { background: #ed6a5e; }
#small:hover { background: #e0a92f; }
#big:hover { background: #2fa548; }
#close:hover { background: #d9483b; }
#高级选择夹1 { background: #ffffff; border: 1px solid #d3d8e0; }
QTabBar::tab { background: #e8ebf0; border: 1px solid #d3d8e0; border-bottom: none; padding: 5px 12px;
               margin-right: 1px; min-width: 40px; color: #4a5260; }
QTabBar::tab:selected { background: #ffffff; color: #1d2330; font-weight: bold; }
QTabBar::tab:hover:!selected { background: #f3f5f8; }
#编辑框EX1 { background: #ffffff; border: 1px solid #d3d8e0;
             font-family: "Noto Sans Mono CJK SC", monospace; font-size: 12px; }
#分隔条1 { background: transparent; }
QTreeWidget { background: #ffffff; border: 1px solid #b9c2cf; }
#ColourEditorWindow { background: #f7f8fa; border: 1px solid #9aa5b4; }
#title4 { font-size: 15px; font-weight: bold; }
#编辑框_包名 { background: #ffffff; border: 1px solid #d3d8e0; font-family: "Noto Sans Mono CJK SC", monospace; }
#Pull3 { border-left: none; border-top-left-radius: 0; border-bottom-left-radius: 0; }
#findBar { background: #f0f0f0; border-top: 1px solid #c8c8c8; }
QMenu::item:disabled { color: #9aa5b4; }
)");
}

// Each colour of the light sheet and its dark counterpart; the window
// buttons keep theirs.
const QHash<QString, QString>& darkColours() {
  // Built on the first call and then shared. The lookup compares text exactly, so the keys must be
  // lower case like the colours in the sheet.
  static const QHash<QString, QString> colours = {
      {"#eef0f3", "#202226"}, {"#2b2f36", "#d6d9de"}, {"#dfe4ec", "#33373e"}, {"#c9d1dd", "#4a505a"},
      {"#cfd7e4", "#3b4048"}, {"#c3c9d2", "#4a505a"}, {"#ffffff", "#1e1f22"}, {"#cbd1da", "#454a53"},
      {"#f5f8fc", "#2c2f35"}, {"#9fb3cf", "#5a6a80"}, {"#e3e9f2", "#30343b"}, {"#1f7a35", "#62c97f"},
      {"#b3261e", "#f2756a"}, {"#3c4a5c", "#c5cedb"}, {"#d3d8e0", "#3a3e45"}, {"#e8ebf0", "#2a2d32"},
      {"#4a5260", "#aab2bf"}, {"#f3f5f8", "#30333a"}, {"#1d2330", "#eef0f3"}, {"#b9c2cf", "#4a505a"},
      {"#f7f8fa", "#25272b"}, {"#9aa5b4", "#5a6270"}, {"#f0f0f0", "#26282c"}, {"#c8c8c8", "#3a3e45"},
  };
  return colours;
}

}  // namespace

QString mainWindowStyleSheet(bool dark) {
  QString sheet = lightStyleSheet();
  // The rules appended below are written in light colours on purpose: they go through the same
  // exchange, so their #ffffff ends up as #1e1f22.
  if (!dark) return sheet;
  // Fields, lists, menus and dialogs get a dark ground for the light text.
  sheet += QStringLiteral(R"(
QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox, QAbstractItemView {
    background: #ffffff; color: #2b2f36; selection-background-color: #cfd7e4; }
QMenu { background: #f7f8fa; border: 1px solid #9aa5b4; }
QMenu::item:selected { background: #cfd7e4; }
QDialog, #NewProjectWindow { background: #eef0f3; }
)");
  // One pass over the colours, so no colour is replaced twice.
  static const QRegularExpression colour(QStringLiteral("#[0-9a-f]{6}\\b"));
  // The sheet is copied piece by piece; from is the position just after the last colour handled.
  // The single pass matters because some dark colours are keys too: #1d2330 becomes #eef0f3, which
  // a second pass would turn into #202226, giving the selected tab dark text on a dark ground.
  QString result;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& m : colour.globalMatch(sheet)) {
    result += sheet.mid(from, m.capturedStart() - from);
    // The second argument is the fallback: a colour without a row, such as #f4bf4f of #small, is
    // put back unchanged.
    result += darkColours().value(m.captured(), m.captured());
    from = m.capturedEnd();
  }
  // The text after the last colour still has to be added, or the sheet would lose its closing
  // rules.
  return result + sheet.mid(from);
}

}  // namespace tovaro
