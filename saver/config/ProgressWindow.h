#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvia {

// The share of the work done, in per cent; -1 when the counts do not tell it (no total,
// a total of one, or a count beyond the total).
int ProgressPercent(int total, int done);

// The small "Processing..." tool window shown during long work: a word-wrapped message,
// a progress bar and "Cancel", which only records the request; the work asks for it.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kSize{323, 100};

    explicit ProgressWindow(QWidget* owner);

    // `percent` below zero: the amount of work is not known, the bar only shows activity.
    void showProgress(const QString& message, int percent);
    bool cancelRequested() const { return cancelRequested_; }
    // Hides the window and forgets an earlier cancel.
    void finish();

    QLabel& lblMessage() { return *lblMessage_; }
    QProgressBar& gauge() { return *gauge_; }
    QPushButton& btnCancel() { return *btnCancel_; }

protected:
    // Closing the window by its close box cancels as "Cancel" does.
    void closeEvent(QCloseEvent* event) override;

private:
    void centre();

    QLabel* lblMessage_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    bool cancelRequested_ = false;
};

}  // namespace orvia
