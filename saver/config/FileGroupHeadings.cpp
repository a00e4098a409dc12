/*
 * Builds the heading text of the model's group rows and counts the file rows under each heading
 * lazily. The first text() after a change makes one pass over all rows. Any reset, insertion,
 * removal or layout change of the model drops the counts, so the next text() counts afresh.
 */
#include "saver/config/FileGroupHeadings.h"

#include "saver/library/PlaylistModel.h"

namespace orvia {

FileGroupHeadings::FileGroupHeadings(const PlaylistModel& model, QObject* parent) : QObject(parent), model_(model) {
    connect(&model_, &QAbstractItemModel::modelReset, this, &FileGroupHeadings::forgetCounts);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &FileGroupHeadings::forgetCounts);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &FileGroupHeadings::forgetCounts);
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &FileGroupHeadings::forgetCounts);
}

QString FileGroupHeadings::text(int row) const {
    if (!model_.isGroupRow(row)) {
        return {};
    }
    countFiles();
    const QString caption = model_.headerData(model_.groupColumn(), Qt::Horizontal).toString();
    const QString value = model_.index(row, 0).data().toString();
    const int files = filesByHeadingRow_.value(row);
    // With caption "Type", an empty value and 3 files this gives "Type: (none) (3 files)"; a count
    // of one reads "file".
    return QStringLiteral("%1: %2 (%3 %4)")
        .arg(caption, value.isEmpty() ? QStringLiteral("(none)") : value)
        .arg(files)
        .arg(files == 1 ? QStringLiteral("file") : QStringLiteral("files"));
}

void FileGroupHeadings::forgetCounts() {
    counted_ = false;
    filesByHeadingRow_.clear();
}

// Each file row adds to the nearest heading above it; rows before the first heading count nowhere.
void FileGroupHeadings::countFiles() const {
    if (counted_) {
        return;
    }
    counted_ = true;
    int heading = -1;
    for (int row = 0; row < model_.rowCount(); ++row) {
        if (model_.isGroupRow(row)) {
            heading = row;
            filesByHeadingRow_.insert(heading, 0);
        } else if (heading >= 0) {
            ++filesByHeadingRow_[heading];
        }
    }
}

}  // namespace orvia
