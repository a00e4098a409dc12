#pragma once

#include "common/DateTime.h"
#include "common/VirtualKeys.h"
#include "saver/library/PlayOrder.h"
#include "saver/library/PlaylistModel.h"
#include "saver/library/PlaylistTable.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QString>

#include <functional>

namespace orvia {

struct TFileRecord;

// Stands between the current playlist table and its views: reads rows as file records,
// moves the focus, keeps the slideshow's play order, reports the selection, switches
// the five views and turns stored folders into usable paths. The views themselves are
// the configuration window's: they follow the signals below.
//
// The views share model() (the rows in display order, with group heading rows) and
// selectionModel(): its current index is the focused row and its selected rows are the
// selection. "Row" in this interface is a display row of model(); -1 means no row.
class TKFileDisplayController : public QObject {
    Q_OBJECT

public:
    enum DisplayMode {
        dmNone = -1,
        dmFullDetails = 0,
        dmFilenames = 1,
        dmSmallThumbs = 2,
        dmThumbnails = 3,
        dmLargeThumbnails = 4,
    };
    static constexpr int kPageRows = 20;

    explicit TKFileDisplayController(QObject* parent = nullptr);

    PlaylistModel& model() { return model_; }
    QItemSelectionModel& selectionModel() { return selection_; }
    // Shows `table` (null shows nothing); the focus goes to its current row.
    void setTable(PlaylistTable* table);
    PlaylistTable* table() const { return model_.table(); }

    // The random numbers of the random play order: [0, bound).
    void setRandomSource(PlayOrder::RandomSource random);

    qint16 BrowseDirection = 1;
    bool ShowFilenameWithSmallThumbs = true;
    bool ShowDetailsWithThumbnails = false;
    bool GridAutoWidth = false;
    // Asked for a drive when a "%" folder is met and WildcardValue is empty; may leave
    // `value` empty. `testFile` is the folder being fixed.
    std::function<void(QString& value, const QString& testFile)> GetWildcardValue;
    // Whether the thumbnail grid is still reading thumbnails; counts towards IsBusy.
    std::function<bool()> ThumbnailGridBusy;

    QString WildcardValue() const { return wildcardValue_; }
    // Stored without a trailing separator; "E:" is kept as its drive letter "E".
    void SetWildcardValue(const QString& value);
    // Trimmed; "!label!" prefixes dropped; a leading "%" replaced by the wildcard
    // drive; then a trailing separator added or one removed.
    QString FixPath(const QString& folder, bool trailingBackslash);

    // Reading rows; a missing or heading row gives empty values.
    // Fills `record` from the row; false (record cleared) when there is no file row.
    bool RowToFileRecord(int row, TFileRecord& record);
    QString RowFilename(int row) const;
    QString RowFolder(int row);
    QString RowFullName(int row);
    TDateTime RowDate(int row) const;
    int RowKey(int row) const;
    int FocusedRow() const;
    int FocusedKey() const;

    // Moving the focus: the new row becomes the focused and only selected row.
    bool FocusKey(int key);
    // Raises OrviaError when there is no row with the key.
    void FocusKeyOrFail(int key);
    bool NextRow();
    bool PreviousRow();
    bool PageDown();
    bool PageUp();
    bool FirstRow();
    bool HomeRow();
    bool LastRow();
    // Focuses the file row at zero-based position n among the file rows (the last one
    // when n is past the end).
    void GotoIndex(int n);
    void HandleKeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void HandleKey(int keyCode, Qt::KeyboardModifiers shift);

    // Play order.
    void BuildPlayOrder(bool selectedOnly);
    bool NextInOrder();
    bool PreviousInOrder();
    void SyncOrderPosition();
    qint16 SlideshowMethod() const { return static_cast<qint16>(order_.method()); }
    void SetSlideshowMethod(int method);
    const PlayOrder& playOrder() const { return order_; }

    // Selection and counts.
    QList<int> SelectedKeys();
    int SelectedCount();
    bool HasSelection();
    bool HasMultipleSelection();
    bool HasRows() const;
    int RowCount() const;
    int CurrentIndex() const;
    void SelectAll();
    void ClearSelection();

    // Views.
    int FileDisplayMode() const { return displayMode_; }
    void SetFileDisplayMode(int mode);
    void CycleDisplayMode();
    void ClearGrouping();
    bool IsThumbnailView() const;
    // Asks the current view to paint again.
    void Repaint();
    void SetShowFilenameWithSmallThumbs(bool show);
    void SetShowDetailsWithThumbnails(bool show);

    // Updating.
    // BeginUpdate holds the views while rows change; EndUpdate resumes them and focuses
    // again the row that was focused at BeginUpdate (the first row when it is gone).
    void BeginUpdate();
    void EndUpdate();
    void Refresh();
    // Lets `fill` replace the rows with the views held, so the display order is worked
    // out once however many rows come; then the play order and the selection count as
    // stale, and the focus goes back to the row with the key focused before
    // (`keepFocus`), else to the first row.
    void ReplaceRows(bool keepFocus, const std::function<void()>& fill);
    bool IsBusy() const { return updating_ || (ThumbnailGridBusy && ThumbnailGridBusy()); }

signals:
    void BeforeFileDisplayModeChange(int newMode);
    void AfterDisplayModeChange(int newMode);
    // The view that shows the rows may have changed (file grid or thumbnail grid).
    void viewChanged();
    void repaintRequested();
    // The rows changed and the focus is about to return to the row focused before;
    // `scrollBack`: in interactive use, the views return to where they were scrolled.
    void focusAboutToBeRestored(bool scrollBack);
    // For the thumbnail grid: the focused file changed, a key went down or up in a
    // thumbnail view, the thumbnails should be read again.
    void focusedKeyChanged(int key);
    void thumbnailKeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void thumbnailKeyUp(int keyCode, Qt::KeyboardModifiers shift);
    void thumbnailsRefreshRequested();
    // The thumbnail grid should hold (true) or resume (false) its updates.
    void thumbnailUpdatesHeld(bool held);

private:
    bool focusRow(int row);
    int fileRowFrom(int row, int step) const;
    int firstFileRow() const;
    int lastFileRow() const;
    bool stepRows(int count, int step);
    bool isInFirstGroup(int row) const;
    QList<int> collectKeys(bool selectedOnly);
    void rebuildFromStart();
    void rebuildFromFocus();
    QString expandWildcard(const QString& folder);
    void rememberFocus();
    void restoreFocus();
    void applyDisplayMode();

    PlaylistModel model_;
    QItemSelectionModel selection_;
    PlayOrder order_;
    QString wildcardValue_;
    int displayMode_ = dmNone;
    bool updating_ = false;
    int keptKey_ = -1;
    QList<int> selectedKeys_;
    bool selectedKeysStale_ = true;
};

}  // namespace orvia
