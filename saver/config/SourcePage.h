#pragma once

#include <QWidget>

#include <optional>

class QButtonGroup;
class QComboBox;
class QCheckBox;
class QMenu;
class QPushButton;
class QLabel;
class QRadioButton;
class QSplitter;
class QTableView;

namespace orvia {

class DescriptionBox;
class FavoritesButtons;
class FileListMenu;
class FileSource;
class FolderBox;
class ImageView;
class PreviewPane;
class TKHeaderPanel2;
struct TSettings;

// The "Files" tab page of the configuration window: the choice of the source (a folder
// or a favorites list) with its controls, the file list with the button panel of the
// current source, and the preview of the selected file with its "Preview" switch.
// Choices on this page act at once on the source and on the settings record.
class SourcePage : public QWidget {
    Q_OBJECT
public:
    // Source modes, as the setting Mode stores them.
    static constexpr int kFolderMode = 3;
    static constexpr int kFavoritesMode = 4;

    explicit SourcePage(QWidget* parent = nullptr);

    // From now on the page works on `source` and `settings`; both must outlive it.
    void attachSource(FileSource& source, TSettings& settings);
    // Fills the controls from the settings; the source itself is selected by the caller.
    void ShowSettings();
    // Ticks the radio button of `mode` (3 the folder, any other value the favorites
    // list), which switches the source as a click does.
    void SetTabToMode(int mode);
    // Shows the description box while either caption line, by its "Display:" choice
    // (SSTopTextDisplayText, SSBottomTextDisplayText), shows the description.
    void ShowDescriptionBox(int topCaption, int bottomCaption);
    // The width of the source side (the folder and list choice with the preview) beside
    // the file list, as the user left it; OrviaSourceWidth keeps it between runs.
    int sourceWidth() const;

    QTableView& grdFiles() { return *grdFiles_; }
    PreviewPane& previewPane() { return *previewPane_; }
    ImageView& iePreview();
    QCheckBox& chkPreview();
    FolderBox& folderBox() { return *folderBox_; }
    QRadioButton& rdbFolder() { return *rdbFolder_; }
    QRadioButton& rdbFavorites() { return *rdbFavorites_; }
    QPushButton& btnFileTypes() { return *btnFileTypes_; }
    QPushButton& btnAddToFavorites() { return *btnAddToFavorites_; }
    QPushButton& btnSorting() { return *btnSorting_; }
    QPushButton& btnDisplay() { return *btnDisplay_; }
    // Null until a source is attached.
    FileListMenu* fileListMenu() { return fileListMenu_; }
    QComboBox& cmbBookmarkFile() { return *cmbBookmarkFile_; }
    QPushButton& btnFileMenu() { return *btnFileMenu_; }
    FavoritesButtons& favoritesButtons() { return *favoritesButtons_; }
    DescriptionBox& descriptionBox() { return *descriptionBox_; }

signals:
    // The source or its folder changed: the window caption names them.
    void sourceChanged();
    // No file is current any more: the source switched, or the list emptied.
    void currentFileCleared();
    // The focused file of the list changed under the user's command and should be shown.
    void focusedFileChanged();
    // "Set Image as Wallpaper" of the file list's menu, with its style.
    void wallpaperRequested(int style);
    // "Add Files" of the favorites source: the add-files wizard is to open.
    void addFilesRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kLeastPaneWidth = 100;
    void applySourceWidth();
    QWidget* buildSourceChoice();
    QWidget* buildFolderButtons();
    QWidget* buildPreview();
    bool inFolderSource() const;
    void rdbModeClick();
    void updateSourceControls();
    void folderChosen(const QString& folder);
    void chkSubfoldersClick(bool include);
    void GenerateFileTypeMenu();
    // "Favorites": adds the selected files of the folder to the current favorites list.
    void addSelectionToFavorites();
    // The menus of the file list and its button panels, once there is a source to act on.
    void buildFileListMenus();
    // The page's own commands that depend on the source and the list.
    void doselectstatus();
    // Mirrors the favorites lists of the source in the chooser.
    void showBookmarkItems();
    void cmbBookmarkFileChange(int index);
    QPushButton* buildFileMenuButton();
    // After a command on the lists: the chooser follows, and when the command changed
    // the current list, the caption and the shown file too.
    void runListCommand(bool changed);
    // Lists the folder of the folder box now in the folder source (true); in the
    // favorites source the listing waits until the folder source is chosen again.
    bool UpdateGridDirectory();
    // Lists the folder as above and then shows its focused file.
    void relistAndShow();

    FileSource* source_ = nullptr;
    TSettings* settings_ = nullptr;
    QButtonGroup* sourceChoice_ = nullptr;
    QRadioButton* rdbFolder_ = nullptr;
    QRadioButton* rdbFavorites_ = nullptr;
    FolderBox* folderBox_ = nullptr;
    QTableView* grdFiles_ = nullptr;
    QWidget* folderButtons_ = nullptr;
    QPushButton* btnFileTypes_ = nullptr;
    QMenu* fileTypesMenu_ = nullptr;
    QPushButton* btnAddToFavorites_ = nullptr;
    QPushButton* btnSorting_ = nullptr;
    QPushButton* btnDisplay_ = nullptr;
    FileListMenu* fileListMenu_ = nullptr;
    QAction* newFavoritesList_ = nullptr;
    QComboBox* cmbBookmarkFile_ = nullptr;
    QPushButton* btnFileMenu_ = nullptr;
    FavoritesButtons* favoritesButtons_ = nullptr;
    PreviewPane* previewPane_ = nullptr;
    DescriptionBox* descriptionBox_ = nullptr;
    bool folderListingRequested_ = false;
    TKHeaderPanel2* headerBand_ = nullptr;
    QSplitter* splitter_ = nullptr;
    // The source side's width from the settings, until the page has a width to apply it to.
    std::optional<int> pendingSourceWidth_;
};

}  // namespace orvia
