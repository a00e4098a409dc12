/*
 * Builds the small controls the settings dialogs share, each returned without a parent so the
 * layout it is added to takes it over, and keeps two hint texts as globals so every dialog shows
 * the same wording.
 */
#include "saver/config/dialogs/DialogControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

namespace orvia {

// The range is set before the step. The spin starts at the default value clamped into low..high,
// so with low 5 and high 50 it shows 5 until the caller sets one.
QSpinBox* MakeSpin(const QString& objectName, int low, int high, int step) {
    auto* spin = new QSpinBox;
    spin->setObjectName(objectName);
    spin->setRange(low, high);
    spin->setSingleStep(step);
    return spin;
}

QCheckBox* MakeCheckBox(const QString& caption, const QString& objectName, const QString& hint) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(objectName);
    box->setToolTip(hint);
    return box;
}

QLabel* MakeLabel(const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

const QString kImageSizeHint = QStringLiteral(
    "Specifies the maximum size of displayed images as a ratio of the screen height, e.g. if you specify 50 then "
    "images will be no taller or wider than 50% of the screen height");
const QString kBlackAndWhiteHint = QStringLiteral(
    "This setting allows you to specify that a certain percentage of all images will be displayed as black and white "
    "photos");

}  // namespace orvia
