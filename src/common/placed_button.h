// The push buttons of the frameless windows and bars: placed at fixed
// coordinates, named for the style sheet and the tests, and never taking the
// keyboard focus away from the editor or the window's fields.
#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace tovaro {

QPushButton* placedButton(QWidget* parent, const char* name, const QString& caption, const QRect& place);

}  // namespace tovaro
