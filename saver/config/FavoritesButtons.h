#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace orvia {

class FileSource;

// The button panel of the favorites source under the file list: "Add Files", "Promote",
// "Demote", "Remove", "Update" and "Clear All", acting on the current favorites list at
// once, and "Display", whose menu the page gives it.
class FavoritesButtons : public QWidget {
    Q_OBJECT
public:
    explicit FavoritesButtons(QWidget* parent = nullptr);

    // From now on the buttons act on the favorites list of `source`, which must outlive them.
    void attachSource(FileSource& source);
    // Enables each command for the rows and the selection of the list as they are now.
    void doselectstatus();

    QPushButton& btnAddFiles() { return *btnAddFiles_; }
    QPushButton& btnPromote() { return *btnPromote_; }
    QPushButton& btnDemote() { return *btnDemote_; }
    QPushButton& btnRemove() { return *btnRemove_; }
    QPushButton& btnUpdate() { return *btnUpdate_; }
    QPushButton& btnClearAll() { return *btnClearAll_; }
    QPushButton& btnDisplay() { return *btnDisplay_; }

signals:
    // A command changed the list; the focused file is to be shown.
    void listEdited();
    // "Add Files": the window opens the add-files wizard on the current list.
    void addFilesRequested();

private:
    QPushButton* addButton(QHBoxLayout& row, const QString& caption, const QString& name, const QString& hint);
    void moveFavorite(bool up);
    void removeFavorites();
    void updateFavorites();
    void clearAllFavorites();

    FileSource* source_ = nullptr;
    QPushButton* btnAddFiles_ = nullptr;
    QPushButton* btnPromote_ = nullptr;
    QPushButton* btnDemote_ = nullptr;
    QPushButton* btnRemove_ = nullptr;
    QPushButton* btnUpdate_ = nullptr;
    QPushButton* btnClearAll_ = nullptr;
    QPushButton* btnDisplay_ = nullptr;
};

}  // namespace orvia
