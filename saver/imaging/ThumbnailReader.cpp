#include "saver/imaging/ThumbnailReader.h"

#include "saver/imaging/FitRoutines.h"
#include "saver/imaging/Resample.h"
#include "saver/imaging/TIEFunctions.h"

#include <QSaveFile>
#include <QThread>

#include <algorithm>

namespace orvia {

QImage ReadThumbnail(TIEFunctions& images, const QString& fileName, const ThumbnailReadOptions& options,
                     QString& error) {
    QImage picture;
    const QSize box = options.box;
    if (!images.LoadBitmap(picture, fileName, false, options.autoOrient, box.width(), box.height()) ||
        picture.width() < 2 || picture.height() < 2) {
        error = images.LoadErrorText().isEmpty() ? QStringLiteral("Image Load Error") : images.LoadErrorText();
        return {};
    }
    if (picture.width() <= box.width() && picture.height() <= box.height()) {
        return picture.convertToFormat(QImage::Format_RGB32);
    }
    const QSize fitted = FitSize(picture.width(), picture.height(), box.width(), box.height(), false, true);
    ResizeOptions resize;
    resize.convert1Bit = true;
    resize.quality = options.highQuality ? 2 : 0;
    if (!ResizeGraphic(picture, fitted.width(), fitted.height(), resize)) {
        error = QStringLiteral("Size Change Raise");
        return {};
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Owns the image functions of the worker thread: they are made there on the first read
// and never touched by another thread.
class ThumbnailReader::Worker : public QObject {
public:
    explicit Worker(const std::atomic<bool>& abort) : abort_(abort) {}

    ThumbnailJobResult read(const ThumbnailJob& job) {
        ThumbnailJobResult result;
        result.job = job;
        if (!images_) {
            images_ = std::make_unique<TIEFunctions>();
        }
        if (!abort_.load()) {
            result.picture = ReadThumbnail(*images_, job.fileName, job.options, result.error);
        }
        result.aborted = abort_.load();
        if (result.aborted) {
            result.picture = {};
        } else if (!result.picture.isNull() && !job.savePath.isEmpty()) {
            result.saved = save(job, result.picture);
        }
        return result;
    }

private:
    static bool save(const ThumbnailJob& job, const QImage& picture) {
        QSaveFile file(job.savePath);
        return file.open(QIODevice::WriteOnly) &&
               picture.save(&file, job.saveAsJpeg ? "JPG" : "BMP", job.saveAsJpeg ? job.jpegQuality : -1) &&
               file.commit();
    }

    const std::atomic<bool>& abort_;
    std::unique_ptr<TIEFunctions> images_;
};

int ThumbnailReader::DefaultWorkerCount() {
    return std::clamp(QThread::idealThreadCount(), 1, 2);
}

ThumbnailReader::ThumbnailReader(int workerCount, QObject* parent) : QObject(parent) {
    lanes_.resize(static_cast<size_t>(std::max(workerCount, 1)));
    for (Lane& lane : lanes_) {
        lane.thread = std::make_unique<QThread>();
        lane.thread->setObjectName(QStringLiteral("Thumbnail reader"));
        lane.worker = new Worker(*lane.abort);
        lane.worker->moveToThread(lane.thread.get());
        connect(lane.thread.get(), &QThread::finished, lane.worker, &QObject::deleteLater);
        lane.thread->start(QThread::LowPriority);
    }
}

ThumbnailReader::~ThumbnailReader() {
    AbortAll();
    for (Lane& lane : lanes_) {
        lane.thread->quit();
    }
    for (Lane& lane : lanes_) {
        lane.thread->wait();
    }
}

bool ThumbnailReader::Start(const ThumbnailJob& job) {
    const auto idle = std::find_if(lanes_.begin(), lanes_.end(), [](const Lane& lane) { return lane.jobId < 0; });
    if (idle == lanes_.end()) {
        return false;
    }
    const size_t index = static_cast<size_t>(idle - lanes_.begin());
    idle->jobId = job.id;
    idle->abort->store(false);
    Worker* worker = idle->worker;
    QMetaObject::invokeMethod(worker, [this, worker, index, job] {
        const ThumbnailJobResult result = worker->read(job);
        QMetaObject::invokeMethod(
            this, [this, index, result] { deliver(index, result); }, Qt::QueuedConnection);
    });
    return true;
}

void ThumbnailReader::AbortAll() {
    for (Lane& lane : lanes_) {
        lane.abort->store(true);
    }
}

bool ThumbnailReader::HasIdleWorker() const {
    return std::any_of(lanes_.begin(), lanes_.end(), [](const Lane& lane) { return lane.jobId < 0; });
}

bool ThumbnailReader::IsReading(int jobId) const {
    return std::any_of(lanes_.begin(), lanes_.end(), [jobId](const Lane& lane) { return lane.jobId == jobId; });
}

void ThumbnailReader::deliver(size_t lane, const ThumbnailJobResult& result) {
    lanes_[lane].jobId = -1;
    if (finished) {
        finished(result);
    }
}

}  // namespace orvia
