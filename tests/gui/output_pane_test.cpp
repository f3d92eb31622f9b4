// The output pane on the offscreen platform: streaming, trimming, scanning
// and the input line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <string>

#include "build/compiler_messages.h"
#include "build/output_pane.h"

using tovaro::OutputPane;
using tovaro::scanCompilerMessages;

namespace {

std::string paneText(OutputPane& pane) { return pane.toPlainText().toStdString(); }

}  // namespace

TEST(OutputPane, StreamedChunksAreShownWholeAndScanned) {
  OutputPane pane;
  EXPECT_EQ(pane.objectName(), QStringLiteral("编辑框EX1"));
  std::string all = "@正在编译现行子程序>\n/w/A.java:4: 错误: 找不到符号\n";
  for (int i = 0; i < 500; ++i) all += "第" + std::to_string(i) + "行 中文输出\n";
  // Pieces of every length from 1 to 37 bytes, cut at character boundaries.
  for (size_t at = 0, step = 1; at < all.size(); step = step % 37 + 1) {
    size_t end = std::min(all.size(), at + step);
    while (end < all.size() && (static_cast<unsigned char>(all[end]) & 0xC0) == 0x80) ++end;
    pane.appendOutput(std::string_view(all).substr(at, end - at));
    at = end;
  }
  EXPECT_EQ(pane.compilerScan(), scanCompilerMessages(all));
  // Shown by the batch timer, without being asked.
  EXPECT_TRUE(QTest::qWaitFor([&] { return paneText(pane) == all; }, 2000));

  pane.clearOutput();
  EXPECT_EQ(paneText(pane), "");
  EXPECT_EQ(pane.compilerScan(), scanCompilerMessages(""));
}

TEST(OutputPane, KeepsTheLastLinesButScansEverything) {
  OutputPane pane;
  std::string all = "X.java:12: 错误: 需要';'\n";
  for (int i = 0; i < OutputPane::kMaxLines + 5000; ++i)
    all += (i % 1000 == 0 ? "Y.java:3: 错误: x " : "line ") + std::to_string(i) + "\n";
  for (size_t at = 0; at < all.size(); at += 260) pane.appendOutput(std::string_view(all).substr(at, 260));
  pane.flushOutput();
  EXPECT_LE(pane.blockCount(), OutputPane::kMaxLines);
  std::string shown = paneText(pane);
  EXPECT_EQ(shown.find("X.java:12"), std::string::npos);  // trimmed
  EXPECT_TRUE(shown.ends_with("\nline " + std::to_string(OutputPane::kMaxLines + 4999) + "\n"));
  EXPECT_EQ(pane.compilerScan(), scanCompilerMessages(all));
  EXPECT_EQ(pane.compilerScan().firstMessageLine, 11);
  // Memory is bounded by lines; the pane still works after trimming.
  pane.appendOutput("tail\n");
  pane.flushOutput();
  EXPECT_TRUE(paneText(pane).ends_with("tail\n"));
}

TEST(OutputPane, TypedLinesAreHandedOnWithEnter) {
  OutputPane pane;
  pane.show();
  QSignalSpy entered(&pane, &OutputPane::lineEntered);

  // Without input the pane takes no typing.
  pane.appendOutput("请输入:\n");
  pane.flushOutput();
  QTest::keyClicks(&pane, "ignored");
  QTest::keyClick(&pane, Qt::Key_Return);
  EXPECT_EQ(entered.count(), 0);
  EXPECT_EQ(paneText(pane), "请输入:\n");

  pane.setInputEnabled(true);
  QTest::keyClicks(&pane, "ab");
  // Output arriving while a line is typed goes in front of it.
  pane.appendOutput("more output\n");
  pane.flushOutput();
  EXPECT_EQ(paneText(pane), "请输入:\nmore output\nab");
  // Typing with the caret in the output goes to the end of the input line.
  QTextCursor caret = pane.textCursor();
  caret.setPosition(2);
  pane.setTextCursor(caret);
  QTest::keyClicks(&pane, "c");
  // Chinese arrives as an input method's commit.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("中文"));
  QApplication::sendEvent(&pane, &commit);
  EXPECT_EQ(pane.inputLine(), QStringLiteral("abc中文"));
  QTest::keyClick(&pane, Qt::Key_Return);
  ASSERT_EQ(entered.count(), 1);
  EXPECT_EQ(entered.at(0).at(0).toString(), QStringLiteral("abc中文"));
  EXPECT_EQ(pane.inputLine(), QString());

  // Backspace stops at the start of the input line; output stays.
  QTest::keyClicks(&pane, "x");
  for (int i = 0; i < 5; ++i) QTest::keyClick(&pane, Qt::Key_Backspace);
  QTest::keyClick(&pane, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(paneText(pane), "请输入:\nmore output\nabc中文\n");

  // A pasted text of two lines enters both.
  QApplication::clipboard()->setText(QStringLiteral("第一行\n第二行\n半"));
  pane.paste();
  ASSERT_EQ(entered.count(), 3);
  EXPECT_EQ(entered.at(1).at(0).toString(), QStringLiteral("第一行"));
  EXPECT_EQ(entered.at(2).at(0).toString(), QStringLiteral("第二行"));
  EXPECT_EQ(pane.inputLine(), QStringLiteral("半"));

  // Entered lines are text of the pane, so the scan covers them too.
  std::string shown = paneText(pane);
  EXPECT_EQ(pane.compilerScan(), scanCompilerMessages(shown));
}
