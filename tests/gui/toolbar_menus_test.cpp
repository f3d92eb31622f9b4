// Right-click menus of the toolbar: item 5's 示例 lists the shipped examples
// and opens a copy of the chosen one in the user's documents folder; item 11
// chooses the colour scheme.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "editor/core/colour_files.h"
#include "gui_test_support.h"
#include "project/core/example_copies.h"
#include "question_answer.h"
#include "shell/toolbar.h"

using namespace testing_support;

namespace {

// Points the documents folder at `folder`, as xdg-user-dirs does.
void useDocumentsFolder(const std::string& folder) {
  std::string config = std::getenv("XDG_CONFIG_HOME");
  fs::create_directories(config);
  std::ofstream(config + "/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << folder << "\"\n";
}

// Right-clicks `button` and, in the menu that opens, runs `choose` (the
// menu is closed afterwards whatever `choose` did).
void rightClick(QToolButton* button, const std::function<void(QMenu*)>& choose) {
  auto seen = answerNextModal<QMenu>([&](QMenu* menu) {
    choose(menu);
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(button, &event);
  EXPECT_TRUE(seen->shown) << "no menu opened";
}

}  // namespace

TEST(ToolbarMenus, ExamplesOpenAsCopiesInTheDocumentsFolder) {
  TempFolder documents;
  useDocumentsFolder(documents.path());
  useBuildRunDirectory();
  Window w;
  QToolButton* open = w->findChild<tovaro::Toolbar*>()->itemButton(5);

  QStringList listed;
  rightClick(open, [&](QMenu* menu) {
    auto* examples = menu->findChild<QMenu*>(QStringLiteral("示例"));
    ASSERT_NE(examples, nullptr);
    for (QAction* action : examples->actions()) listed << action->text();
    ASSERT_FALSE(examples->actions().isEmpty());
    examples->actions().front()->trigger();
  });
  // Every shipped dialect example, by name.
  QStringList expected;
  for (const std::string& file : tovaro::listExamples(TOVARO_SOURCE_DIR "/examples"))
    expected << QString::fromStdString(fs::path(file).filename().string());
  EXPECT_EQ(listed, expected);

  ASSERT_TRUE(QTest::qWaitFor([&] { return w.strip()->count() == 3; }, 2000));
  std::string name = listed.front().toStdString();
  std::string copy = documents.file(std::string(tovaro::kExampleCopyFolder) + "/" + name);
  EXPECT_EQ(w.tabs().path(2), copy);
  EXPECT_EQ(readBytes(copy), readBytes(TOVARO_SOURCE_DIR "/examples/" + name));
  EXPECT_EQ(w.strip()->title(2).toStdString(), name);
}

TEST(ToolbarMenus, ColourSchemeFromTheGearWheel) {
  useBuildRunDirectory();
  Window w;
  QToolButton* gear = w->findChild<tovaro::Toolbar*>()->itemButton(11);
  rightClick(gear, [&](QMenu* menu) {
    QStringList names;
    for (QAction* action : menu->actions()) names << action->text();
    EXPECT_EQ(names, QStringList({QStringLiteral("浅色"), QStringLiteral("深色")}));
    EXPECT_TRUE(menu->actions().front()->isChecked());
    menu->actions().back()->trigger();
  });
  EXPECT_EQ(tovaro::chosenColourFile(), "Dark.cr");
  EXPECT_TRUE(w.output().contains(QStringLiteral("已选择深色配色。")));
  EXPECT_NE(w.component()->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0), 0xFFFFFF) << "dark at once";
  rightClick(gear, [&](QMenu* menu) {
    EXPECT_TRUE(menu->actions().back()->isChecked());
    menu->actions().front()->trigger();
  });
  EXPECT_EQ(tovaro::chosenColourFile(), "Color.cr");
  EXPECT_EQ(w.component()->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0), 0xFFFFFF);
}
