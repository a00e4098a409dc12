#include "saver/config/dialogs/TdlgSlideshowOptionsList.h"

#include "saver/run/TransitionCatalogue.h"

#include <algorithm>

namespace orvia::SlideshowOptionsList {

namespace {

constexpr int kLastListedGroup = 17;

}  // namespace

QList<Item> Items() {
    QList<Item> items;
    for (int group = 0; group <= kLastListedGroup; ++group) {
        bool headerAdded = false;
        for (auto entry = TransitionCatalogue::begin(); entry != TransitionCatalogue::end(); ++entry) {
            if (entry->group != group || group == TransitionCatalogue::kSlidingTextGroup) {
                continue;
            }
            if (!headerAdded) {
                items.append({true, TransitionCatalogue::GroupName(group), -1});
                headerAdded = true;
            }
            items.append({false, QString::fromLatin1(entry->name), entry->code - 1});
        }
    }
    return items;
}

bool StartsChecked(bool transEnabled, const QString& selection, int position) {
    if (!transEnabled) {
        return TransitionCatalogue::DefaultSelection().at(position) == u'1';
    }
    return position >= selection.size() || selection.at(position) == u'1';
}

QString SelectionString(const QList<int>& checkedPositions) {
    if (checkedPositions.isEmpty()) {
        return {};
    }
    QString selection(TransitionCatalogue::kSelectableCodes, u'0');
    for (const int position : checkedPositions) {
        selection[position] = u'1';
    }
    return selection;
}

QString DurationText(int speedPosition) {
    // Shortest exact form: 1.5 seconds reads "1.5", not rounded to one digit.
    const double seconds = speedPosition * kMsPerSpeedStep / 1000.0;
    return QStringLiteral("%1 Sec").arg(QString::number(seconds, 'g', 3));
}

int SpeedPositionFor(int durationMs) {
    return std::clamp(durationMs / kMsPerSpeedStep, kFastestSpeed, kSlowestSpeed);
}

}  // namespace orvia::SlideshowOptionsList
