/*
 * Lets a drag of a column header onto the panel group the grid's rows by that column. An event
 * filter on the header's viewport notes which column a left press picked up. On a left release
 * over the visible panel, it cancels the header's own move with synthetic events and sets the
 * model's group column. The label and button follow the model's group column on each model reset,
 * and the button's click clears the grouping.
 */
#include "saver/config/FileGroupPanel.h"

#include "saver/library/PlaylistModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QToolButton>

#include <utility>

namespace orvia {

FileGroupPanel::FileGroupPanel(QTableView& grid, PlaylistModel& model, QWidget* parent)
    : QFrame(parent), grid_(grid), model_(model) {
    setObjectName(QStringLiteral("pnlGroup"));
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Mid);
    setAutoFillBackground(true);
    // The layout reparents the label and button to the panel, which then owns them.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    invitation_ = new QLabel(QStringLiteral("Drag a column header here to group by that column"));
    groupButton_ = new QToolButton;
    groupButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    groupButton_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    groupButton_->setToolTip(QStringLiteral("Click to show the rows without grouping them by this column"));
    layout->addWidget(invitation_);
    layout->addWidget(groupButton_);
    layout->addStretch();
    connect(groupButton_, &QToolButton::clicked, &model_, &PlaylistModel::clearGrouping);
    connect(&model_, &QAbstractItemModel::modelReset, this, &FileGroupPanel::showGrouping);
    grid_.horizontalHeader()->viewport()->installEventFilter(this);
    showGrouping();
}

void FileGroupPanel::showGrouping() {
    const int column = model_.groupColumn();
    invitation_->setVisible(column < 0);
    groupButton_->setVisible(column >= 0);
    groupButton_->setText(model_.headerData(column, Qt::Horizontal).toString());
}

// The header keeps the mouse from the press on, so its viewport sees the release
// wherever the pointer went.
bool FileGroupPanel::eventFilter(QObject* watched, QEvent* event) {
    // The move and release that cancelHeaderDrag sends pass through here untouched instead of
    // being taken for the user's.
    if (cancelling_) {
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto& press = static_cast<const QMouseEvent&>(*event);
        pressedAt_ = press.position().toPoint();
        pressedColumn_ = press.button() == Qt::LeftButton ? columnGrabbedAt(pressedAt_) : -1;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto& release = static_cast<const QMouseEvent&>(*event);
        // pressedColumn_ is reset on every release, so one press groups at most once and a release
        // without a recorded column groups nothing.
        const int column = std::exchange(pressedColumn_, -1);
        // The icon column has no text to group by.
        if (column > PlaylistModel::colIcon && release.button() == Qt::LeftButton && isOverPanel(release)) {
            cancelHeaderDrag(release);
            model_.setGroupColumn(column);
            // The header has already had the synthetic release, so the real one is withheld from
            // it.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// A press on the grip between two headers resizes a column; it does not pick one up.
int FileGroupPanel::columnGrabbedAt(const QPoint& point) const {
    const QHeaderView& header = *grid_.horizontalHeader();
    const int column = header.logicalIndexAt(point);
    if (column < 0) {
        return -1;
    }
    // Example with a grip margin of 4: a section at 100 that is 80 wide spans 100 to 179. A press
    // below 104 or from 176 on is on a grip and gives -1; one at 140 picks up the column.
    const int grip = header.style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, &header);
    const int left = header.sectionViewportPosition(column);
    const int right = left + header.sectionSize(column);
    const bool onGrip = point.x() < left + grip || point.x() >= right - grip;
    return onGrip ? -1 : column;
}

bool FileGroupPanel::isOverPanel(const QMouseEvent& event) const {
    // The release comes in the header viewport's coordinates, so its global position is mapped
    // into the panel's; a hidden panel takes no drop.
    return isVisible() && rect().contains(mapFromGlobal(event.globalPosition().toPoint()));
}

// Back at the press point the header's move has no target; a release beyond the left
// edge then hits no section, so nothing is clicked either.
void FileGroupPanel::cancelHeaderDrag(const QMouseEvent& release) {
    QWidget* viewport = grid_.horizontalHeader()->viewport();
    cancelling_ = true;
    QMouseEvent back(QEvent::MouseMove, pressedAt_, viewport->mapToGlobal(pressedAt_), Qt::NoButton, Qt::LeftButton,
                     release.modifiers());
    QApplication::sendEvent(viewport, &back);
    const QPoint outside(-1, pressedAt_.y());
    QMouseEvent end(QEvent::MouseButtonRelease, outside, viewport->mapToGlobal(outside), Qt::LeftButton, Qt::NoButton,
                    release.modifiers());
    QApplication::sendEvent(viewport, &end);
    cancelling_ = false;
}

}  // namespace orvia
