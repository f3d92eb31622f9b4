// The host window of the editors: its components always
// cover its client area.
#pragma once

#include <QWidget>

namespace tovaro {

class EditorHost : public QWidget {
  Q_OBJECT
 public:
  explicit EditorHost(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tovaro
