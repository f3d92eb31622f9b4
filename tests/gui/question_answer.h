// Answering the program's questions (modal message boxes) and its other
// modal windows (dialogs, menus) in GUI tests the way a user does: by keys
// and clicks on them.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <type_traits>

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

// What the answer to a modal window saw.
struct SeenModal {
  bool shown = false;
  bool leftOpen = false;  // the answer did not close it: closed here instead
  std::unique_ptr<QTimer> poll;
};

// Waits at most `limitMs` for the next modal window of type T (the active
// modal widget; for a QMenu the active popup) and runs `answer` on it, which
// closes it as a user would. A window the answer leaves open is closed here
// (rejected), and the waiting ends at the limit, so a test whose answer goes
// wrong fails on its own checks instead of hanging on an open window. Keep
// assertions out of `answer`: record what it sees and check after the window
// has returned.
template <typename T>
std::shared_ptr<SeenModal> answerNextModal(std::function<void(T*)> answer, int limitMs = 30000) {
  auto seen = std::make_shared<SeenModal>();
  seen->poll = std::make_unique<QTimer>();
  seen->poll->setInterval(5);
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  std::weak_ptr<SeenModal> weak = seen;
  QObject::connect(seen->poll.get(), &QTimer::timeout, [weak, answer, since, limitMs] {
    auto seen = weak.lock();
    if (!seen) return;
    if (since->elapsed() > limitMs) {
      seen->poll->stop();
      return;
    }
    QWidget* active =
        std::is_base_of_v<QMenu, T> ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
    auto* window = qobject_cast<T*>(active);
    if (!window || !window->isVisible()) return;
    seen->poll->stop();
    seen->shown = true;
    QPointer<QWidget> guard(window);
    answer(window);
    if (!guard || !guard->isVisible()) return;
    seen->leftOpen = true;
    if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
      dialog->reject();
    else
      guard->close();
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
