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

class FileGridLayout;
class TKFileDisplayController;

// The menu of the file grid's column headers: "Set Column Width", "&Remove This Column",
// "Display Column Selector...", "Best &Fit", "Best Fit (all columns)", "Group By This
// Column" and "Show Group Panel", and the column chooser it opens, a small tool window
// in which every column the user may choose is ticked while it shows.
class FileGridHeaderMenu : public QObject {
    Q_OBJECT
public:
    // All three must outlive this object; `layout` is the grid's.
    FileGridHeaderMenu(QTableView& grid, TKFileDisplayController& controller, FileGridLayout& layout,
                       QObject* parent = nullptr);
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
    void addGroupingCommands(QMenu& menu, int column);
    void buildColumnChooser();
    void refreshColumnChooser();
    void chooserItemChanged(QListWidgetItem* item);

    QTableView& grid_;
    TKFileDisplayController& controller_;
    FileGridLayout& layout_;
    QPointer<QDialog> chooser_;
    QListWidget* chooserList_ = nullptr;
};

}  // namespace orvia
