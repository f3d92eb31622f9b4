// The output pane on the offscreen platform: streaming, trimming, scanning
// and the input line.
#include "runner/output_pane.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <string>

#include "runner/core/compiler_messages.h"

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

// A program that never ends a line: the line is shown in pieces of
// kMaxLineChars characters (a character outside the BMP stays whole), the
// pane keeps at most kMaxChars characters, and the scan still sees it all.
TEST(OutputPane, LongLinesAreShownInPiecesAndThePaneStaysBounded) {
  OutputPane pane;
  const int piece = OutputPane::kMaxLineChars;
  // "abc" begins the line; the 4-byte character (two UTF-16 units) would be
  // cut in half at the end of the first piece.
  std::string line = "abc" + std::string(piece - 4, 'x') + "\xF0\xA0\x80\x80" + std::string(piece + 10, 'y');
  pane.appendOutput("abc");
  pane.flushOutput();
  for (size_t at = 3; at < line.size(); at += 1000)
    pane.appendOutput(std::string_view(line).substr(at, 1000));
  pane.appendOutput("\nnext\n");
  pane.flushOutput();
  QStringList shown = pane.toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(shown.size(), 5);  // three pieces, "next" and the empty end
  EXPECT_EQ(shown[0].size(), piece - 1) << "the pair is not cut";
  EXPECT_TRUE(shown[1].startsWith(QString::fromUtf8("\xF0\xA0\x80\x80")));
  EXPECT_EQ(shown[1].size(), piece);
  EXPECT_EQ((shown[0] + shown[1] + shown[2]).toStdString(), line);
  EXPECT_EQ(shown[3], QStringLiteral("next"));

  // A flood twice the pane's size without a line end: what is kept is the
  // end of the output, in pieces, and the scan covers everything.
  pane.clearOutput();
  std::string flood = "A.java:7: 错误: x\n";
  std::string block(64 * 1024, 'z');
  while (flood.size() < 2u * OutputPane::kMaxChars) flood += block;
  flood += "END";
  for (size_t at = 0; at < flood.size(); at += block.size())
    pane.appendOutput(std::string_view(flood).substr(at, block.size()));
  pane.flushOutput();
  const QTextDocument* document = pane.document();
  EXPECT_LE(document->characterCount(), OutputPane::kMaxChars);
  EXPECT_GT(document->characterCount(), OutputPane::kMaxChars - OutputPane::kMaxLineChars);
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) ASSERT_LE(b.length() - 1, piece);
  // The run of z is a whole number of pieces, so "END" begins a piece.
  ASSERT_EQ(block.size() % piece, 0u);
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("zzz\nEND")));
  EXPECT_FALSE(pane.toPlainText().contains(QStringLiteral("A.java")));  // trimmed
  EXPECT_EQ(pane.compilerScan(), scanCompilerMessages(flood));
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
