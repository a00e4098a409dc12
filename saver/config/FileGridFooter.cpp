#include "saver/config/FileGridFooter.h"

#include "saver/library/PlaylistModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace orvia {

FileGridFooter::FileGridFooter(QTableView& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    QHeaderView* header = grid_.horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    // A table view gives its header the new model before it takes the model itself, so
    // the footer looks for the model once the view is done.
    connect(header, &QHeaderView::sectionCountChanged, this, &FileGridFooter::watchModel, Qt::QueuedConnection);
    connect(grid_.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    watchModel();
}

// The grid's model is set, and may be replaced, after the footer is made.
void FileGridFooter::watchModel() {
    if (model_ == grid_.model()) {
        return;
    }
    if (model_) {
        disconnect(model_, nullptr, this, nullptr);
    }
    model_ = grid_.model();
    if (model_) {
        const auto repaint = [this] { update(); };
        connect(model_, &QAbstractItemModel::modelReset, this, repaint);
        connect(model_, &QAbstractItemModel::rowsInserted, this, repaint);
        connect(model_, &QAbstractItemModel::rowsRemoved, this, repaint);
    }
    update();
}

QSize FileGridFooter::sizeHint() const {
    return {grid_.sizeHint().width(), fontMetrics().height() + 6};
}

QString FileGridFooter::textUnder(int column) const {
    const QAbstractItemModel* model = grid_.model();
    if (!model || grid_.horizontalHeader()->isSectionHidden(column)) {
        return {};
    }
    return model->headerData(column, Qt::Horizontal, PlaylistModel::FooterRole).toString();
}

void FileGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QHeaderView& header = *grid_.horizontalHeader();
    // The grid's cells start after its frame; the footer's columns line up with them.
    const int left = grid_.viewport()->mapTo(&grid_, QPoint()).x();
    for (int column = 0; column < header.count(); ++column) {
        const QString text = textUnder(column);
        if (text.isEmpty()) {
            continue;
        }
        const QRect cell(left + header.sectionViewportPosition(column), 0, header.sectionSize(column), height());
        painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 6));
    }
}

}  // namespace orvia
