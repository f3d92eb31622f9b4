// Answering the program's questions (modal message boxes) in GUI tests the
// way a user does: by a key or a click on one of its buttons.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace testing_support {

// What a question showed.
struct SeenQuestion {
  bool shown = false;
  QString text;                  // the text and the informative text
  std::unique_ptr<QTimer> poll;  // looks for the question until it is shown
};

// Waits for the next question whose object name is `name` and answers it
// with `answer` (given the box). The result fills in when it was shown.
inline std::shared_ptr<SeenQuestion> answerNextQuestion(const QString& name,
                                                        std::function<void(QMessageBox*)> answer) {
  auto seen = std::make_shared<SeenQuestion>();
  seen->poll = std::make_unique<QTimer>();
  seen->poll->setInterval(5);
  std::weak_ptr<SeenQuestion> weak = seen;  // the test's result owns the timer
  QObject::connect(seen->poll.get(), &QTimer::timeout, [weak, name, answer] {
    auto seen = weak.lock();
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!seen || !box || box->objectName() != name || !box->isVisible()) return;
    seen->poll->stop();
    seen->shown = true;
    seen->text = box->text() + QLatin1Char('\n') + box->informativeText();
    answer(box);
  });
  seen->poll->start();
  return seen;
}

inline std::function<void(QMessageBox*)> pressKey(Qt::Key key) {
  return [key](QMessageBox* box) { QTest::keyClick(box, key); };
}
inline std::function<void(QMessageBox*)> clickButton(const char* buttonName) {
  return [buttonName](QMessageBox* box) {
    QTest::mouseClick(box->findChild<QPushButton*>(QString::fromUtf8(buttonName)), Qt::LeftButton);
  };
}

}  // namespace testing_support
