/*
 * Checks the two combo boxes of the build options bar: their layout, their items, and that they
 * work as pick-only lists. Each test builds its own bar, so a choice made in one can't leak into
 * the other.
 */
#include "project/build_options_bar.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using tovaro::BuildOptionsBar;

TEST(BuildOptionsBar, BoxesTextsAndItemOrders) {
  BuildOptionsBar bar;
  // The widths add up: 4 + 96 + 4 + 190 + 4 = 298, and 3 + 30 + 3 = 36 in height.
  EXPECT_EQ(bar.size(), QSize(298, 36));
  QComboBox* mode = bar.findChild<QComboBox*>(QStringLiteral("组合框EX1"));
  QComboBox* kind = bar.findChild<QComboBox*>(QStringLiteral("组合框EX2"));
  ASSERT_TRUE(mode && kind);
  EXPECT_EQ(mode->geometry(), QRect(4, 3, 96, 30));
  EXPECT_EQ(kind->geometry(), QRect(104, 3, 190, 30));
  // The starting text equals neither item, so it can't be looked up in the list.
  EXPECT_EQ(mode->currentText(), QStringLiteral("Debug"));
  EXPECT_EQ(mode->count(), 2);
  EXPECT_EQ(mode->itemText(0), QStringLiteral("Compilation"));
  EXPECT_EQ(mode->itemText(1), QStringLiteral("Ddebug"));
  ASSERT_EQ(kind->count(), 3);
  EXPECT_EQ(kind->itemText(0), QStringLiteral("窗口程序"));
  EXPECT_EQ(kind->itemText(1), QStringLiteral("原生程序"));
  EXPECT_EQ(kind->itemText(2), QStringLiteral("中文封装"));
  EXPECT_EQ(bar.projectKind(), "原生程序");

  // Choosing an item is what the pipeline reads.
  kind->setCurrentIndex(2);
  EXPECT_EQ(bar.projectKind(), "中文封装");
}

TEST(BuildOptionsBar, BoxesAreDropDownListsThatTakeNoTypedText) {
  BuildOptionsBar bar;
  bar.show();
  for (QComboBox* box : {bar.modeBox(), bar.kindBox()}) {
    SCOPED_TRACE(box->objectName().toStdString());
    QString before = box->currentText();
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);  // a click into the text opens the list
    EXPECT_TRUE(box->view()->isVisible());
    // An open list would take the keys meant for the line edit.
    box->hidePopup();
    box->lineEdit()->setFocus();
    QTest::keyClicks(box->lineEdit(), "x64");
    // Backspace covers deletion, which blocking typed letters alone would miss.
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(box->currentText(), before);
  }
  EXPECT_EQ(bar.projectKind(), "原生程序");
  EXPECT_EQ(bar.modeBox()->currentText(), QStringLiteral("Debug"));
}
