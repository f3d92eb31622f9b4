// The colour editor window: shows the raw text of Color.cr and writes it back.
// What it saves takes effect at the next start.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace tovaro {

class ColourEditorWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ColourEditorWindow(QWidget* parent = nullptr);

  // Writes the edit box's text to Color.cr (GBK), replacing the file.
  bool save();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QPlainTextEdit* m_text;
  QLabel* m_status;
  QPoint m_dragOffset;
  bool m_crlf = true;
};

}  // namespace tovaro
