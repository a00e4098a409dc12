#pragma once

#include <QPushButton>

namespace orvia {

// A button of the button panels under the file list. It keeps the usual width while
// there is room, and gives way down to the width of its caption when the window is
// narrow, so that a panel of many commands still fits a small screen.
class PanelButton : public QPushButton {
    Q_OBJECT
public:
    PanelButton(const QString& caption, const QString& name, const QString& hint, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
};

}  // namespace orvia
