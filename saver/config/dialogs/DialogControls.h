#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QSpinBox;
class QWidget;

namespace orvia {

// A spin edit over `low`..`high` moving by `step`.
QSpinBox* MakeSpin(const QString& objectName, int low, int high, int step = 1);
QCheckBox* MakeCheckBox(const QString& caption, const QString& objectName, const QString& hint = {});
// A label whose mnemonic moves the focus to `buddy`.
QLabel* MakeLabel(const QString& caption, QWidget* buddy);

// The hints of the size and black-and-white spins, shared by the photo pile and the
// memory wall.
extern const QString kImageSizeHint;
extern const QString kBlackAndWhiteHint;

}  // namespace orvia
