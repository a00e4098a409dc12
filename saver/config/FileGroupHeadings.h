#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace orvia {

class PlaylistModel;

// The heading line of each group of rows while the file grid is grouped by a column:
// the column's caption, the value its files share and how many they are, as in
// "Windows Type: JPEG image (12 files)". The counts are taken once per change of the
// rows, so painting a long list costs one pass.
class FileGroupHeadings : public QObject {
    Q_OBJECT
public:
    // `model` must outlive the headings.
    explicit FileGroupHeadings(const PlaylistModel& model, QObject* parent = nullptr);

    // The heading of a display row; empty for a file row.
    QString text(int row) const;

private:
    void forgetCounts();
    void countFiles() const;

    const PlaylistModel& model_;
    mutable QHash<int, int> filesByHeadingRow_;
    mutable bool counted_ = false;
};

}  // namespace orvia
