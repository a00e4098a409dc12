#pragma once

#include "platform/PostedMessage.h"
#include "saver/imaging/ThumbnailCellCache.h"
#include "saver/imaging/ThumbnailDiskCache.h"
#include "saver/imaging/ThumbnailReader.h"

#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace orvia {

class TIEFunctions;

// Where the thumbnail grid's pictures come from, tried in this order: the cell cache
// (kept by the grid, finished cells), the permanent cache, the last thumbnail read in the
// background, the disk cache, and finally the file itself, read by the background reader
// one picture at a time while the window goes on, or directly when threading is off or a
// background read of the cell failed. Results come back as posted messages to this
// object; everything but the decoding runs on the main thread.
class ThumbnailSource : public MessageTarget {
    Q_OBJECT
public:
    enum Message {
        kDelayedRepaint = 1974,  // for the grid: repaint if a delayed repaint is pending
        kStartNextRead = 1975,
        kCellReady = 1976,  // wParam: the cell whose thumbnail is ready
        kCancelRead = 1977,
        kPreCacheStep = 2039,
    };
    enum class Result {
        Made,     // the picture is there
        Pending,  // the background reader is on it; the cell shows its icon meanwhile
        Failed,   // the cell shows its icon
    };
    static constexpr int kPreCacheLookAhead = 100;
    static constexpr int kPreCacheLimit = 300;
    // The plug-in and DICOM formats are never read in the background.
    static const QString kDirectOnlyFormats;

    explicit ThumbnailSource(QObject* parent = nullptr);
    ~ThumbnailSource() override;

    bool ThreadedThumbnailing = true;
    bool PreCacheThumbnails = true;
    bool ThumbQualityHigh = true;
    bool AutoAdjustOrientation = true;
    // Files that get a picture thumbnail (ExtensionInList patterns).
    QString SupportedFormats;
    // The full-image display neither reads nor writes the disk cache.
    bool FullImageMode = false;

    // What the grid tells about its cells.
    std::function<QString(int cell)> FileOfCell;
    std::function<bool(int cell)> IsCellVisible;
    std::function<int()> FileCount;
    std::function<void(const QString& step, const QString& text)> OnDebugInfo;

    void SetBox(QSize box);
    QSize Box() const { return box_; }
    ThumbnailCellCache& cellCache() { return cellCache_; }
    ThumbnailDiskCache& diskCache() { return diskCache_; }
    PermanentThumbnailCache& permanentCache() { return permanentCache_; }

    bool IsSupportedPicture(const QString& fileName) const;
    // The thumbnail of `fileName` shown in `cell` (-1: no cell, read directly).
    Result GetThumbnail(int cell, const QString& fileName, QImage& picture);
    // A new layout: pre-caching starts over. With `emptyQueue` (a new list) the running
    // reads are cancelled, the queue and the failures go, and threading is on again.
    void Reset(bool emptyQueue);
    // what: 0 the cell cache, 1 the disk cache, 2 both; an empty name means every file.
    void InvalidateFile(int what, const QString& fileName, bool forgetLast);
    void PreCacheStep();
    bool PreCacheWanted() const { return preCacheWanted_ && reads_.empty(); }
    // Whether a read is queued or running, or a finished one has not yet been drawn.
    bool IsReading() const { return !reads_.empty() || !queue_.empty() || undrawnCells_ > 0; }
    // Pictures decoded so far, directly or in the background.
    int DecodeCount() const { return decodes_; }

signals:
    // The thumbnail of `cell` is ready (or failed): its cell should be drawn again.
    void CellReady(int cell);

private:
    QImage fitted(QImage picture) const;
    Result makeThumbnail(int cell, const QString& fileName, QImage& picture);
    bool mayReadInBackground(int cell, const QString& fileName) const;
    bool queueCell(int cell);
    void startNextRead();
    void readFinished(const ThumbnailJobResult& result);
    void redrawCell(int cell);
    void postCellReady(int cell);
    void cancelRead();
    void cancelIfIdle();
    bool startRead(int cell);
    bool isBeingRead(int cell) const;
    void switchThreadingOff();
    void debug(const QString& step, const QString& text) const;
    TIEFunctions& images();

    QSize box_{100, 90};
    ThumbnailCellCache cellCache_;
    ThumbnailDiskCache diskCache_;
    PermanentThumbnailCache permanentCache_;
    QString lastThumbFile_;
    QImage lastThumb_;
    std::unique_ptr<TIEFunctions> images_;  // direct reads, on the main thread
    std::unique_ptr<ThumbnailReader> reader_;
    struct Read {
        int cell;
        bool cancelled;
    };
    std::map<int, Read> reads_;  // by job id
    int nextReadId_ = 0;
    std::deque<int> queue_;
    std::set<int> failedCells_;
    QSet<QString> unreadableFiles_;  // failed when read directly; not tried again until a reset
    bool threadingOff_ = false;      // "Temp_No_Threading"
    int preCacheNext_ = 0;
    bool preCacheWanted_ = true;
    int decodes_ = 0;
    int undrawnCells_ = 0;  // kCellReady messages on their way
};

}  // namespace orvia
