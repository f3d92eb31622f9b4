// The end of a run's program is shown with its exit code and running time,
// and a dialect file compiled as plain Java gets a hint to choose 中文封装 (a
// Java file translated as a dialect file one to choose 原生程序).
// Real shell, real JDK.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

#include "gui_test_support.h"
#include "project/build_options_bar.h"
#include "runner/core/command_lines.h"
#include "runner/run_pipeline.h"

using namespace testing_support;

namespace {

constexpr int kLongWaitMs = 60000;  // compiling under the sanitizers on a busy machine

class RunEndLineTest : public RunWindowTest {
 public:
  bool waitForShown(const QString& text) {
    return QTest::qWaitFor([&] { return shown().contains(text); }, kLongWaitMs);
  }
  void clickRun() { QTest::mouseClick((*window)->findChild<QPushButton*>("超级按钮EX1"), Qt::LeftButton); }
};

}  // namespace

TEST_F(RunEndLineTest, TheEndedLineShowsTheExitCode) {
  for (int code : {0, 3}) {
    SCOPED_TRACE(code);
    std::string name = "Exit" + std::to_string(code);
    std::string path = root.write(name + ".java", "class " + name +
                                                      " { public static void main(String[] a) {"
                                                      " System.out.println(\"hi\"); System.exit(" +
                                                      std::to_string(code) + "); } }\n");
    ASSERT_TRUE(window->open({path}, window->strip()->count() + 1));
    clickRun();
    QString ended = QStringLiteral("—— 程序已结束，退出代码 %1，用时 ").arg(code);
    ASSERT_TRUE(waitForShown(ended)) << shown().toStdString();
    // After the program's output, once, with the time in seconds.
    QStringList lines = shown().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter(ended).size(), 1);
    EXPECT_EQ(lines.last(), lines.filter(ended).front());
    EXPECT_TRUE(lines.last().contains(QRegularExpression(QStringLiteral("用时 \\d+\\.\\d\\d 秒 ——$"))));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("hi"));
    EXPECT_TRUE((*window)->pipeline().isRunning()) << "the run stays until it is stopped";
    clickRun();
  }
}

TEST_F(RunEndLineTest, ADialectFileRunAsPlainJavaGetsAHint) {
  std::string path = root.write("Hello.tq", "主类 Hello\r\n结束 主类\r\n");
  ASSERT_TRUE(window->open({path}, 3));
  // The box chose 中文封装 for the .tq file; the user chooses 原生程序.
  QComboBox* kind = (*window)->buildOptions().kindBox();
  kind->setCurrentIndex(kind->findText(QStringLiteral("原生程序")));
  ASSERT_EQ((*window)->buildOptions().projectKind(), "原生程序");
  clickRun();
  ASSERT_TRUE(waitForShown(QString::fromUtf8(tovaro::kChooseChineseKindHint))) << shown().toStdString();
  QStringList lines = shown().split(QLatin1Char('\n'));
  qsizetype hint = lines.indexOf(QString::fromUtf8(tovaro::kChooseChineseKindHint));
  // After the compiler's message, before the next command's progress text.
  qsizetype message = lines.indexOf(QRegularExpression(QStringLiteral(".*Hello\\.tq.*")));
  ASSERT_GE(message, 0) << shown().toStdString();
  EXPECT_GT(hint, message);
  ASSERT_LT(hint + 1, lines.size());
  EXPECT_EQ(lines[hint + 1], QString::fromUtf8(tovaro::kChangingFolderText));
  EXPECT_EQ(shown().count(QString::fromUtf8(tovaro::kChooseChineseKindHint)), 1);
  clickRun();

  // A Java file under the same kind gets none.
  std::string java = root.write("Plain.java", "class Plain { public static void main(String[] a) {} }\n");
  ASSERT_TRUE(window->open({java}, 4));
  clickRun();
  ASSERT_TRUE(waitForShown(QStringLiteral("退出代码 0"))) << shown().toStdString();
  EXPECT_FALSE(shown().contains(QString::fromUtf8(tovaro::kChooseChineseKindHint)));
  clickRun();
}

TEST_F(RunEndLineTest, AJavaFileRunAsChineseSourceGetsAHint) {
  std::string java = root.write("Plain.java", "class Plain { public static void main(String[] a) {} }\n");
  ASSERT_TRUE(window->open({java}, 3));
  QComboBox* kind = (*window)->buildOptions().kindBox();
  kind->setCurrentIndex(kind->findText(QStringLiteral("中文封装")));
  clickRun();
  const QString hint = QString::fromUtf8(tovaro::kChoosePlainJavaKindHint);
  ASSERT_TRUE(waitForShown(hint)) << shown().toStdString();
  QStringList lines = shown().split(QLatin1Char('\n'));
  qsizetype at = lines.indexOf(hint);
  ASSERT_LT(at + 1, lines.size());
  EXPECT_EQ(lines[at + 1], QString::fromUtf8(tovaro::kChangingFolderText));
  EXPECT_EQ(shown().count(hint), 1);
  EXPECT_FALSE(shown().contains(QString::fromUtf8(tovaro::kChooseChineseKindHint)));
  clickRun();
}
