/*
 * Shows a small tool window with a message, a progress bar and a Cancel button during long work,
 * and turns done and total counts into a percentage for it. The work calls showProgress as it
 * goes, checks cancelRequested between steps, and calls finish at the end. Cancel and the close
 * box only set the flag; finish hides the window and clears the flag, so a cancel never carries
 * over into the next run. The window places itself only when it goes from hidden to shown.
 */
#include "saver/config/ProgressWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvia {

ProgressWindow::ProgressWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Processing..."));
    setFixedSize(kSize);
    // The work pumps events so that "Cancel" is heard; the other windows must not start
    // more work meanwhile.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    lblMessage_ = new QLabel;
    lblMessage_->setWordWrap(true);
    layout->addWidget(lblMessage_, 1);
    auto* row = new QHBoxLayout;
    gauge_ = new QProgressBar;
    row->addWidget(gauge_, 1);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"));
    btnCancel_->setObjectName(QStringLiteral("btnProgressCancel"));
    btnCancel_->setToolTip(QStringLiteral("Stops the work; what was done until then is kept"));
    row->addWidget(btnCancel_);
    layout->addLayout(row);
    connect(btnCancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
}

// Example: total 250 and done 50 give 5000 / 250 = 20. The 64-bit product keeps done * 100 from
// overflowing an int once done passes about 21 million.
int ProgressPercent(int total, int done) {
    if (total <= 1 || done < 0 || done > total) {
        return -1;
    }
    return int(qint64(done) * 100 / total);
}

void ProgressWindow::showProgress(const QString& message, int percent) {
    lblMessage_->setText(message);
    if (percent < 0) {
        // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a value.
        gauge_->setRange(0, 0);
    } else {
        gauge_->setRange(0, 100);
        gauge_->setValue(percent);
    }
    // Centring only on the first show leaves a window the user has moved where it is during later
    // updates.
    if (!isVisible()) {
        centre();
        show();
        raise();
    }
}

void ProgressWindow::finish() {
    hide();
    cancelRequested_ = false;
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    cancelRequested_ = true;
    QWidget::closeEvent(event);
}

// Over the middle of the window that asked for it, or of the screen when that is hidden.
void ProgressWindow::centre() {
    const QWidget* owner = parentWidget();
    QRect area = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
    if (area.isEmpty() && screen()) {
        area = screen()->availableGeometry();
    }
    QRect frame(QPoint(), kSize);
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

}  // namespace orvia
