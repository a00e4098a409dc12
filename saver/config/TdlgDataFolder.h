#pragma once

#include "saver/settings/DataFolderSelection.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace orvia {

// The "Data Folder" dialog: where the program keeps the user's data. The choices
// and checks live in DataFolderSelection; this window shows them.
class TdlgDataFolder : public QDialog {
    Q_OBJECT

public:
    explicit TdlgDataFolder(QWidget* parent = nullptr);

    void SetDirectory(const QString& folder);
    QString GetDirectory() const;

    // Shows the dialog modally, preset to `proposed`: the chosen folder on OK,
    // nothing on Cancel.
    static std::optional<QString> Ask(const QString& proposed, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void optionClick(int option);
    void btnBrowseClick();
    void btnOKClick();
    void showSelection();

    DataFolderSelection selection_;
    QButtonGroup* grpOptions_ = nullptr;
    QLineEdit* edtFolder_ = nullptr;
    QPushButton* btnBrowse_ = nullptr;
};

}  // namespace orvia
