#pragma once

#include <QList>
#include <QString>

namespace orvia {

// The contents of the Slideshow Options dialog's transition list and the values it
// stores, apart from any window.
namespace SlideshowOptionsList {

// The speed bar's range; each step is half a second of transition.
constexpr int kSlowestSpeed = 20;
constexpr int kFastestSpeed = 1;
constexpr int kMsPerSpeedStep = 500;

// One line of the list: a group's header, or one effect of that group.
struct Item {
    bool header = false;
    QString text;       // the group name of a header, the effect name of an effect
    int position = -1;  // the effect's position in a stored selection (code - 1); -1 for a header
};

// Every listed group in group order, each a header followed by its effects in code
// order. The "Sliding Text" and "Unused" groups are not listed.
QList<Item> Items();

// Whether the effect at `position` starts checked: with transitions on, as `selection`
// holds it (a position beyond its end counts as selected); with transitions off, as the
// default selection has it.
bool StartsChecked(bool transEnabled, const QString& selection, int position);

// The selection to store: one character per selectable code, "1" at every position in
// `checkedPositions`; empty when there is none.
QString SelectionString(const QList<int>& checkedPositions);

// The duration box's text for a speed position, such as "0.5 Sec" or "2 Sec".
QString DurationText(int speedPosition);
// The speed position showing `durationMs`, kept within the speed bar's range.
int SpeedPositionFor(int durationMs);

}  // namespace SlideshowOptionsList

}  // namespace orvia
