#include "saver/imaging/ThumbnailSource.h"

#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "saver/imaging/FitRoutines.h"
#include "saver/imaging/ImagingLog.h"
#include "saver/imaging/Resample.h"
#include "saver/imaging/TIEFunctions.h"

#include <algorithm>

namespace orvia {

const QString ThumbnailSource::kDirectOnlyFormats = QStringLiteral(
    "*.JBG;*.JBIG;*.BIE;*.PCD;*.AVS;*.CIN;*.DOT;*.DPX;*.FITS;*.FPX;*.HDF;*.MIFF;*.MTV;*.PALM;*.PCL;*.PICT;*.SGI;"
    "*.SUN;*.SVG;*.VICAR;*.VIFF;*.XBM;*.XCF;*.XPM;;*.CUT;*.MAT;*.PIX;*.PWP;*.RLA;*.TTF;;*.dcm;*.dicom;");

ThumbnailSource::ThumbnailSource(QObject* parent) : MessageTarget(parent) {
    setHandler(kStartNextRead, [this](const PostedMessage&) { startNextRead(); });
    setHandler(kCellReady, [this](const PostedMessage& message) { redrawCell(static_cast<int>(message.wParam())); });
    setHandler(kCancelRead, [this](const PostedMessage&) { cancelIfIdle(); });
    setHandler(kPreCacheStep, [this](const PostedMessage&) { PreCacheStep(); });
}

ThumbnailSource::~ThumbnailSource() = default;

void ThumbnailSource::SetBox(QSize box) {
    box_ = box;
    diskCache_.SetBoxSize(box);
}

TIEFunctions& ThumbnailSource::images() {
    if (!images_) {
        images_ = std::make_unique<TIEFunctions>();
    }
    return *images_;
}

void ThumbnailSource::debug(const QString& step, const QString& text) const {
    qCDebug(lcImaging).noquote() << step << text;
    if (OnDebugInfo) {
        OnDebugInfo(step, text);
    }
}

bool ThumbnailSource::IsSupportedPicture(const QString& fileName) const {
    return !SupportedFormats.isEmpty() && ExtensionInList(fileName, SupportedFormats) &&
           !TIEFunctions::IsShellThumbnailType(fileName);
}

// A picture from a cache, fitted into the box like a freshly read one.
QImage ThumbnailSource::fitted(QImage picture) const {
    if (picture.isNull()) {
        return picture;
    }
    const QSize target = FitSize(picture.width(), picture.height(), box_.width(), box_.height(), false, true);
    if (target != picture.size()) {
        ResizeOptions resize;
        resize.convert1Bit = true;
        const bool small = picture.width() < 2500 && picture.height() < 2500;
        resize.quality = ThumbQualityHigh ? (small ? 2 : 1) : 0;
        ResizeGraphic(picture, target.width(), target.height(), resize);
    }
    return picture;
}

ThumbnailSource::Result ThumbnailSource::GetThumbnail(int cell, const QString& fileName, QImage& picture) {
    if (permanentCache_.IsOn()) {
        const QString prepared = permanentCache_.ThumbnailPath(fileName);
        if (FileExistsSafe(prepared) && images().LoadBitmap(picture, prepared, false, false, 0, 0)) {
            picture = fitted(picture);
            return Result::Made;
        }
    }
    if (!lastThumbFile_.isEmpty() && lastThumbFile_.compare(fileName, Qt::CaseInsensitive) == 0) {
        picture = fitted(lastThumb_);
        return Result::Made;
    }
    if (!FullImageMode && diskCache_.Contains(fileName)) {
        picture = fitted(diskCache_.Load(fileName));
        if (!picture.isNull()) {
            return Result::Made;
        }
    }
    return makeThumbnail(cell, fileName, picture);
}

bool ThumbnailSource::mayReadInBackground(int cell, const QString& fileName) const {
    return cell >= 0 && ThreadedThumbnailing && !threadingOff_ && !ExtensionInList(fileName, kDirectOnlyFormats) &&
           failedCells_.count(cell) == 0;
}

ThumbnailSource::Result ThumbnailSource::makeThumbnail(int cell, const QString& fileName, QImage& picture) {
    if (mayReadInBackground(cell, fileName) && queueCell(cell)) {
        return Result::Pending;
    }
    if (unreadableFiles_.contains(fileName)) {
        return Result::Failed;
    }
    ++decodes_;
    ThumbnailReadOptions options;
    options.box = box_;
    options.autoOrient = AutoAdjustOrientation;
    options.highQuality = ThumbQualityHigh;
    QString error;
    picture = ReadThumbnail(images(), fileName, options, error);
    if (picture.isNull()) {
        unreadableFiles_.insert(fileName);
        debug(QStringLiteral("MakeThumbnail"),
              QStringLiteral("Error for %1 (%2): %3").arg(fileName).arg(cell).arg(error));
        return Result::Failed;
    }
    if (!FullImageMode && diskCache_.Store(fileName, picture)) {
        debug(QStringLiteral("SaveImageToDiskCache"),
              QStringLiteral("Saving bitmap for %1: %2").arg(fileName, diskCache_.ThumbnailPath(fileName)));
    }
    return Result::Made;
}

bool ThumbnailSource::queueCell(int cell) {
    if (!FileOfCell || !IsSupportedPicture(FileOfCell(cell))) {
        return true;  // drawn later, as an icon
    }
    if (!PreCacheThumbnails && IsCellVisible) {
        std::erase_if(queue_, [this](int queued) { return !IsCellVisible(queued); });
    }
    if (!isBeingRead(cell) && std::find(queue_.begin(), queue_.end(), cell) == queue_.end()) {
        queue_.push_back(cell);
    }
    PostMessage(this, kStartNextRead);
    return true;
}

void ThumbnailSource::startNextRead() {
    if (!reader_) {
        reader_ = std::make_unique<ThumbnailReader>();
        reader_->finished = [this](const ThumbnailJobResult& result) { readFinished(result); };
    }
    if (std::any_of(reads_.begin(), reads_.end(),
                    [this](const auto& read) { return !reader_->IsReading(read.first); })) {
        PostMessage(this, kCancelRead);
        return;
    }
    while (!queue_.empty() && reader_->HasIdleWorker()) {
        auto next = std::find_if(queue_.begin(), queue_.end(),
                                 [this](int cell) { return !IsCellVisible || IsCellVisible(cell); });
        if (next == queue_.end()) {
            if (!PreCacheThumbnails) {
                return;
            }
            next = queue_.begin();
        }
        const int cell = *next;
        queue_.erase(next);
        if (!startRead(cell)) {
            return;
        }
    }
}

bool ThumbnailSource::startRead(int cell) {
    ThumbnailJob job;
    job.id = nextReadId_++;
    job.cell = cell;
    job.fileName = FileOfCell ? FileOfCell(cell) : QString();
    job.options.box = box_;
    job.options.autoOrient = AutoAdjustOrientation;
    job.options.highQuality = ThumbQualityHigh;
    if (!FullImageMode) {
        job.savePath = diskCache_.ThumbnailPath(job.fileName);
    }
    job.saveAsJpeg = diskCache_.JPEGThumbnails;
    job.jpegQuality = diskCache_.JPEGQuality;
    ++decodes_;
    if (!reader_->Start(job)) {
        switchThreadingOff();
        postCellReady(cell);
        return false;
    }
    reads_[job.id] = Read{cell, false};
    return true;
}

// A cancelled read does not count: its cell is read again for the file it shows now.
bool ThumbnailSource::isBeingRead(int cell) const {
    return std::any_of(reads_.begin(), reads_.end(),
                       [cell](const auto& read) { return read.second.cell == cell && !read.second.cancelled; });
}

void ThumbnailSource::readFinished(const ThumbnailJobResult& result) {
    const QString& fileName = result.job.fileName;
    if (result.saved) {
        // The thumbnail belongs to its file whether or not the cell still wants it.
        diskCache_.Record(fileName);
        debug(QStringLiteral("SaveImageToDiskCache2"), fileName);
    }
    const int cell = result.job.cell;
    const auto read = reads_.find(result.job.id);
    const bool wanted = read != reads_.end() && !read->second.cancelled;
    if (read != reads_.end()) {
        reads_.erase(read);
    }
    if (wanted && !result.aborted && !result.picture.isNull()) {
        lastThumbFile_ = fileName;
        lastThumb_ = result.picture;
        postCellReady(cell);
    } else if (wanted) {
        debug(QStringLiteral("ThreadFinish"),
              QStringLiteral("Error for %1 (%2): %3").arg(fileName).arg(cell).arg(result.error));
        failedCells_.insert(cell);
        postCellReady(cell);
    }
    PostMessage(this, kStartNextRead);
}

void ThumbnailSource::postCellReady(int cell) {
    ++undrawnCells_;
    PostMessage(this, kCellReady, cell);
}

void ThumbnailSource::redrawCell(int cell) {
    undrawnCells_ = std::max(undrawnCells_ - 1, 0);
    if (FileOfCell) {
        cellCache_.Forget(FileOfCell(cell));
    }
    emit CellReady(cell);
}

void ThumbnailSource::cancelRead() {
    for (auto& [id, read] : reads_) {
        read.cancelled = true;
    }
    if (reader_) {
        reader_->AbortAll();
    }
}

// A read marked running that no worker runs any more is given up.
void ThumbnailSource::cancelIfIdle() {
    std::erase_if(reads_, [this](const auto& read) { return !reader_ || !reader_->IsReading(read.first); });
}

void ThumbnailSource::Reset(bool emptyQueue) {
    if (emptyQueue) {
        cancelRead();
        queue_.clear();
        failedCells_.clear();
        unreadableFiles_.clear();
        threadingOff_ = false;
    }
    preCacheNext_ = 0;
    preCacheWanted_ = PreCacheThumbnails;
}

void ThumbnailSource::switchThreadingOff() {
    threadingOff_ = true;
    queue_.clear();
    cancelRead();
}

void ThumbnailSource::InvalidateFile(int what, const QString& fileName, bool forgetLast) {
    if (what == 1 || what == 2) {
        diskCache_.Forget(fileName);
    }
    if (what == 0 || what == 2) {
        cellCache_.Forget(fileName);
        if (forgetLast && (fileName.isEmpty() || fileName.compare(lastThumbFile_, Qt::CaseInsensitive) == 0)) {
            lastThumbFile_.clear();
            lastThumb_ = {};
        }
    }
}

void ThumbnailSource::PreCacheStep() {
    const int fileCount = FileCount ? FileCount() : 0;
    if (!PreCacheThumbnails || !diskCache_.IsOn() || diskCache_.MaxCount <= 0 || FullImageMode || !FileOfCell ||
        fileCount == 0 || !PreCacheWanted()) {
        return;
    }
    const int end = std::min({diskCache_.MaxCount, kPreCacheLimit, fileCount});
    for (int looked = 0; looked < kPreCacheLookAhead && preCacheNext_ < end; ++looked) {
        const int cell = preCacheNext_++;
        const QString fileName = FileOfCell(cell);
        if (IsSupportedPicture(fileName) && !FileExistsSafe(diskCache_.ThumbnailPath(fileName))) {
            queueCell(cell);
            break;
        }
    }
    if (preCacheNext_ >= end) {
        preCacheWanted_ = false;
    }
}

}  // namespace orvia
