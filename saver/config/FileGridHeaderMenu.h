#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <memory>

class QListWidget;
class QListWidgetItem;
class QMenu;
class QPoint;
class QTableView;

namespace orvia {

class TKFileDisplayController;

// The menu of the file grid's column headers: "Set Column Width", "&Remove This Column",
// "Display Column Selector...", "Best &Fit" and "Best Fit (all columns)", and the column
// chooser it opens, a small tool window in which every column the user may choose is
// ticked while it shows.
class FileGridHeaderMenu : public QObject {
    Q_OBJECT
public:
    // Both must outlive this object.
    FileGridHeaderMenu(QTableView& grid, TKFileDisplayController& controller, QObject* parent = nullptr);
    ~FileGridHeaderMenu() override;

    // The menu for the header of `column`, owned by the caller.
    std::unique_ptr<QMenu> menuFor(int column);
    // Null until the chooser is first shown.
    QDialog* columnChooser() const { return chooser_; }
    QListWidget* columnChooserList() const { return chooserList_; }

    // Whether the column chooser offers a column; the identifier columns stay out of sight.
    static bool isOffered(int column);

private:
    void popUp(const QPoint& position);
    void setBestWidth(int column);
    void bestFitAll();
    void toggleColumnChooser();
    void buildColumnChooser();
    void refreshColumnChooser();
    void chooserItemChanged(QListWidgetItem* item);

    QTableView& grid_;
    TKFileDisplayController& controller_;
    QPointer<QDialog> chooser_;
    QListWidget* chooserList_ = nullptr;
};

}  // namespace orvia
