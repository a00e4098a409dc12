#pragma once

#include <QWidget>

class QCheckBox;
class QTableView;

namespace orvia {

class ImageView;

// The "Source" tab page of the configuration window: the file list and the preview of
// the selected file with its "Preview" switch.
class SourcePage : public QWidget {
    Q_OBJECT
public:
    explicit SourcePage(QWidget* parent = nullptr);

    QTableView& grdFiles() { return *grdFiles_; }
    ImageView& iePreview() { return *iePreview_; }
    QCheckBox& chkPreview() { return *chkPreview_; }

private:
    QTableView* grdFiles_ = nullptr;
    ImageView* iePreview_ = nullptr;
    QCheckBox* chkPreview_ = nullptr;
};

}  // namespace orvia
