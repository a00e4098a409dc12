#pragma once

#include "saver/config/dialogs/AddFilesSearch.h"

#include <QDialog>

class QCheckBox;
class QFileSystemModel;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeView;

namespace orvia {

class FavoritesEditor;
class ProgressWindow;
struct TSettings;

// The add-files wizard: three steps (a folder, the kinds of files, their order) after
// which the folder is searched and the files found are added, in the chosen order, to
// the end of the current favorites list. Opened modally from the configuration window
// and discarded when it closes; it is accepted only when files were offered to the list.
class TdlgAddFiles : public QDialog {
    Q_OBJECT
public:
    static constexpr int kStepCount = 3;
    static constexpr int kWidth = 459;

    // `settings` and `favorites` must outlive the wizard.
    TdlgAddFiles(TSettings& settings, FavoritesEditor& favorites, QWidget* owner);
    ~TdlgAddFiles() override;

    // The step shown, from 1.
    int step() const;
    // The folder selected in the tree; empty when none is.
    QString selectedFolder() const;
    // Selects `folder` in the tree and shows it; false when it is not there.
    bool selectFolder(const QString& folder);

    QPushButton& btnPrevious() { return *btnPrevious_; }
    QPushButton& btnNext() { return *btnNext_; }
    QPushButton& btnCancel() { return *btnCancel_; }
    QTreeView& tvFolders() { return *tvFolders_; }

    // Esc, and the close box, close the wizard without asking.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // A click in the folder tree ends keeping the selected folder in sight.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFolderPage();
    QWidget* buildTypesPage();
    QWidget* buildSortingPage();
    QCheckBox* addKind(QGridLayout& grid, const QString& caption, const char* name, QLineEdit*& box);
    void showStep(int step);
    void showSelectedFolder();
    void btnPreviousClick();
    void btnNextClick();
    void btnCancelClick();
    bool leaveFolderPage();
    bool leaveTypesPage();
    void showFormatLists();
    void btnBrowseClick();
    // "Finish": searches, sorts and adds; the wizard stays open when nothing was found.
    void btnFinishClick();
    QStringList searchFolder();
    void reportUnreadableFolders(const QStringList& folders);
    AddFilesOrder chosenOrder() const;
    void stopSearch();

    TSettings& settings_;
    FavoritesEditor& favorites_;
    // The folder of the first step and the extension list of the second, as they were left.
    QString folder_;
    QString formatList_;
    AddFilesSearch* runningSearch_ = nullptr;
    ProgressWindow* progress_ = nullptr;
    QStackedWidget* pgcWizard_ = nullptr;
    QPushButton* btnPrevious_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QTreeView* tvFolders_ = nullptr;
    bool followSelection_ = true;
    QCheckBox* chkSubFolders_ = nullptr;
    QCheckBox* chkImages_ = nullptr;
    QCheckBox* chkVideos_ = nullptr;
    QCheckBox* chkSounds_ = nullptr;
    QCheckBox* chkText_ = nullptr;
    QCheckBox* chkOther_ = nullptr;
    QCheckBox* chkCustom_ = nullptr;
    QLineEdit* edtImages_ = nullptr;
    QLineEdit* edtVideos_ = nullptr;
    QLineEdit* edtSounds_ = nullptr;
    QLineEdit* edtText_ = nullptr;
    QLineEdit* edtOther_ = nullptr;
    QLineEdit* edtCustom_ = nullptr;
    QList<QRadioButton*> orderChoices_;
    QCheckBox* chkAscending_ = nullptr;
};

}  // namespace orvia
