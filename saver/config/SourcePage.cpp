#include "saver/config/SourcePage.h"

#include "saver/config/FileGridFooter.h"
#include "saver/run/ImageView.h"

#include <QCheckBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace orvia {

SourcePage::SourcePage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter;
    grdFiles_ = new QTableView;
    grdFiles_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFiles_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* fileList = new QWidget;
    auto* fileListLayout = new QVBoxLayout(fileList);
    fileListLayout->setContentsMargins(0, 0, 0, 0);
    fileListLayout->setSpacing(0);
    fileListLayout->addWidget(grdFiles_, 1);
    fileListLayout->addWidget(new FileGridFooter(*grdFiles_));
    splitter->addWidget(fileList);
    auto* preview = new QWidget;
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    iePreview_ = new ImageView;
    iePreview_->setMinimumSize(160, 120);
    previewLayout->addWidget(iePreview_, 1);
    chkPreview_ = new QCheckBox(QStringLiteral("Preview"));
    chkPreview_->setChecked(true);
    previewLayout->addWidget(chkPreview_);
    splitter->addWidget(preview);
    layout->addWidget(splitter);
}

}  // namespace orvia
