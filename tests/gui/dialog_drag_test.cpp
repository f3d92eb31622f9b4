// The frameless dialogs move when dragged by their title area (the colour
// editor by any free spot of its background), never resize and never
// maximise on a double click.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>

#include "editor/colour_editor_window.h"
#include "project/new_project_window.h"
#include "support/temp_folder.h"

using namespace tovaro;

namespace {

QPoint dragged(QWidget& window, QPoint from, QPoint by) {
  QPoint start = window.pos();
  QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&window, from + by);
  QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, from + by);
  return window.pos() - start;
}

TEST(DialogDrag, TitleAreaMovesTheDialogAndNothingElseChangesItsGeometry) {
  testing_support::TempRunDirectory runDirectory;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    QPoint grab;       // a free spot that drags
    QPoint elsewhere;  // a free spot that does not; (-1, -1) when every spot drags
  };
  const Case cases[] = {
      {"NewProjectWindow", [] { return std::make_unique<NewProjectWindow>(); }, QPoint(300, 20),
       QPoint(40, 420)},
      {"ColourEditorWindow", [] { return std::make_unique<ColourEditorWindow>(); }, QPoint(10, 450),
       QPoint(-1, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dialog = c.make();
    dialog->move(100, 100);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const QSize size = dialog->size();

    EXPECT_EQ(dragged(*dialog, c.grab, QPoint(30, 40)), QPoint(30, 40));
    if (c.elsewhere != QPoint(-1, -1)) {
      EXPECT_EQ(dragged(*dialog, c.elsewhere, QPoint(30, 40)), QPoint(0, 0));
    }
    // The edges do not resize; a double click does not maximise.
    dragged(*dialog, QPoint(size.width() - 2, size.height() / 2), QPoint(50, 0));
    EXPECT_EQ(dialog->size(), size);
    QTest::mouseDClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, c.grab);
    EXPECT_EQ(dialog->size(), size);
  }
}

}  // namespace
