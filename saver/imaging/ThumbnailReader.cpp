#include "saver/imaging/ThumbnailReader.h"

#include "saver/imaging/FitRoutines.h"
#include "saver/imaging/Resample.h"
#include "saver/imaging/TIEFunctions.h"

#include <QSaveFile>
#include <QThread>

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

ThumbnailReader::ThumbnailReader(QObject* parent) : QObject(parent), thread_(std::make_unique<QThread>()) {
    thread_->setObjectName(QStringLiteral("Thumbnail reader"));
    worker_ = new Worker(abort_);
    worker_->moveToThread(thread_.get());
    connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start(QThread::LowPriority);
}

ThumbnailReader::~ThumbnailReader() {
    abort_.store(true);
    thread_->quit();
    thread_->wait();
}

bool ThumbnailReader::Start(const ThumbnailJob& job) {
    if (busy_) {
        return false;
    }
    busy_ = true;
    abort_.store(false);
    Worker* worker = worker_;
    QMetaObject::invokeMethod(worker_, [this, worker, job] {
        const ThumbnailJobResult result = worker->read(job);
        QMetaObject::invokeMethod(
            this, [this, result] { deliver(result); }, Qt::QueuedConnection);
    });
    return true;
}

void ThumbnailReader::deliver(const ThumbnailJobResult& result) {
    busy_ = false;
    if (finished) {
        finished(result);
    }
}

}  // namespace orvia
