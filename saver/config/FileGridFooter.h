#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractItemModel;
class QTableView;

namespace orvia {

// The footer row under the file grid: each column's footer text (the model's header
// data in the footer role) in line with the column, following the columns as they are
// moved, resized, hidden and scrolled, and the rows as they change.
class FileGridFooter : public QWidget {
    Q_OBJECT
public:
    // `grid` must outlive the footer.
    explicit FileGridFooter(QTableView& grid, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The text shown under a column, empty when it is hidden.
    QString textUnder(int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void watchModel();

    QTableView& grid_;
    QPointer<QAbstractItemModel> model_;
};

}  // namespace orvia
