#include "saver/config/PanelButton.h"

#include <QStyle>

#include <algorithm>

namespace orvia {

PanelButton::PanelButton(const QString& caption, const QString& name, const QString& hint, QWidget* parent)
    : QPushButton(caption, parent) {
    setObjectName(name);
    setToolTip(hint);
    // A push button does not shrink below its preferred width unless its policy lets it.
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

// The caption with the style's margin on both sides; styles that ask for a least width
// of their own (80 pixels in some) ask it only of the preferred size.
QSize PanelButton::minimumSizeHint() const {
    const QSize usual = QPushButton::minimumSizeHint();
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    int captionWidth = fontMetrics().size(Qt::TextShowMnemonic, text()).width() + 2 * margin;
    if (menu()) {
        captionWidth += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
    }
    return {std::min(usual.width(), captionWidth), usual.height()};
}

}  // namespace orvia
