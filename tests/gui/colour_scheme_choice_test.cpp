// The dark scheme: chosen from the colour editor window's menu (toolbar item
// 11), applied at once to the editor and the window around it, remembered in
// the config folder for the next start; the colour window then edits the
// chosen file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "editor/core/colour_files.h"
#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "question_answer.h"
#include "shell/toolbar.h"

using namespace testing_support;
using Sci = QsciScintillaBase;

namespace {

constexpr long kLightLine = 0xE6E3E0;  // RGB(224, 227, 230)
constexpr long kDarkBack = 0x221F1E;   // 30,31,34 in Dark.cr
constexpr long kDarkLine = 0x2F2A28;   // RGB(40, 42, 47)

class ColourSchemeChoiceTest : public ::testing::Test {
 protected:
  ColourSchemeChoiceTest() {
    for (const char* name : {"Color.cr", "Dark.cr"})
      folder.write(name, readBytes(std::string(TOVARO_SOURCE_DIR "/data/") + name));
    tovaro::setRunDirectory(folder.path());
    fs::remove_all(std::getenv("XDG_CONFIG_HOME"));
  }
  ~ColourSchemeChoiceTest() override { fs::remove_all(std::getenv("XDG_CONFIG_HOME")); }

  // Opens the colour editor with toolbar item 11 and runs `work` in it.
  // A check failing in `work` ends only `work`: the window is closed anyway.
  void inColourEditor(Window& w, const std::function<void(QWidget*)>& work) {
    auto seen = answerNextModal<QWidget>([&](QWidget* dialog) {
      work(dialog);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<tovaro::Toolbar*>()->itemButton(11), Qt::LeftButton);
    EXPECT_TRUE(seen->shown) << "the colour editor did not open";
    EXPECT_FALSE(seen->leftOpen) << "its close button did not close it";
  }
  // The menu entry of that name.
  static QAction* schemeAction(QWidget* dialog, const QString& name) {
    auto* button = dialog->findChild<QToolButton*>(QStringLiteral("配色方案"));
    for (QAction* action : button->menu()->actions())
      if (action->text() == name) return action;
    return nullptr;
  }
  // How light the window is as drawn just inside the bottom right corner of
  // `part`, where no text is (0 black to 255 white).
  static int groundLightness(QWidget* part) {
    QWidget* window = part->window();
    QImage image = window->grab().toImage();
    QPoint corner = part->mapTo(window, QPoint(part->width() - 4, part->height() - 4));
    return image.pixelColor(corner).lightness();
  }
  static QString shownText(QWidget* dialog) {
    return dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_包名"))->toPlainText();
  }

  TempFolder folder;
};

}  // namespace

TEST_F(ColourSchemeChoiceTest, DarkChosenInTheMenuAppliesAtOnceAndAtTheNextStart) {
  {
    Window w;
    EXPECT_EQ(w.component()->SendScintilla(Sci::SCI_STYLEGETBACK, 0), 0xFFFFFF);
    EXPECT_EQ(w.component()->SendScintilla(Sci::SCI_GETCARETLINEBACK), kLightLine);
    auto arrowIcon = [&] {
      return w->findChild<tovaro::Toolbar*>()->itemButton(1)->icon().pixmap(16).toImage();
    };
    const QImage lightArrow = arrowIcon();
    inColourEditor(w, [&](QWidget* dialog) {
      EXPECT_TRUE(shownText(dialog).contains(QStringLiteral("背景颜色=255,255,255")));
      QAction* dark = schemeAction(dialog, QStringLiteral("深色"));
      ASSERT_NE(dark, nullptr);
      EXPECT_TRUE(schemeAction(dialog, QStringLiteral("浅色"))->isChecked());
      dark->trigger();
      // The window now shows and edits the dark file.
      EXPECT_TRUE(shownText(dialog).contains(QStringLiteral("背景颜色=30,31,34")));
      EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("saveStatus"))->text(),
                QStringLiteral("已选择深色配色。"));
      // The editor behind the window is dark at once.
      EXPECT_EQ(w.component()->SendScintilla(Sci::SCI_STYLEGETBACK, 0), kDarkBack);
      EXPECT_EQ(w.component()->SendScintilla(Sci::SCI_GETCARETLINEBACK), kDarkLine);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("title5")), Qt::LeftButton);
    });
    // The window around it too: the output pane, the title area and the bars.
    for (QWidget* part : {static_cast<QWidget*>(w->outputPane()), static_cast<QWidget*>(&*w),
                          static_cast<QWidget*>(&w->buildOptions())})
      EXPECT_LT(groundLightness(part), 80) << part->objectName().toStdString();
    EXPECT_NE(arrowIcon(), lightArrow) << "the toolbar's pictures are drawn for the dark ground";
    for (int style : {0, 20, 28, 32})
      EXPECT_EQ(w.component()->SendScintilla(Sci::SCI_STYLEGETBACK, style), kDarkBack) << style;
  }
  EXPECT_EQ(readBytes(std::string(std::getenv("XDG_CONFIG_HOME")) + "/tovaro/colour-scheme"), "Dark.cr\n");
  // Saving wrote the dark file back, not the light one.
  EXPECT_EQ(readBytes(folder.file("Color.cr")), readBytes(TOVARO_SOURCE_DIR "/data/Color.cr"));

  {
    Window w;  // the next start
    for (int style : {0, 20, 21, 22, 23, 24, 25, 26, 27, 28, 32})
      EXPECT_EQ(w.component()->SendScintilla(Sci::SCI_STYLEGETBACK, style), kDarkBack) << style;
    EXPECT_EQ(w.component()->SendScintilla(Sci::SCI_GETCARETLINEBACK), kDarkLine);
    inColourEditor(w, [&](QWidget* dialog) {
      EXPECT_TRUE(schemeAction(dialog, QStringLiteral("深色"))->isChecked());
      schemeAction(dialog, QStringLiteral("浅色"))->trigger();
    });
  }
  Window w;
  EXPECT_EQ(w.component()->SendScintilla(Sci::SCI_STYLEGETBACK, 0), 0xFFFFFF);
  EXPECT_EQ(w.component()->SendScintilla(Sci::SCI_GETCARETLINEBACK), kLightLine);
  for (QWidget* part : {static_cast<QWidget*>(w->outputPane()), static_cast<QWidget*>(&*w)})
    EXPECT_GT(groundLightness(part), 200) << part->objectName().toStdString();
}
