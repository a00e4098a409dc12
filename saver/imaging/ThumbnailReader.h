#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace orvia {

class TIEFunctions;

// How a thumbnail is read from its file.
struct ThumbnailReadOptions {
    QSize box{100, 90};
    bool autoOrient = true;
    bool highQuality = true;
};

// The picture of `fileName` read at reduced size (scaled JPEG decoding, the preview of a
// camera raw file) and fitted into the box: a picture already inside the box stays as it
// is, a larger one is resampled (Lanczos 3 with `highQuality`, else stretched). Null on
// failure, with the reason in `error`.
QImage ReadThumbnail(TIEFunctions& images, const QString& fileName, const ThumbnailReadOptions& options,
                     QString& error);

// One background read: which cell wants which file, and where the finished thumbnail is
// written (nothing is written when `savePath` is empty).
struct ThumbnailJob {
    int cell = -1;
    QString fileName;
    ThumbnailReadOptions options;
    QString savePath;
    bool saveAsJpeg = true;
    int jpegQuality = 90;
};

struct ThumbnailJobResult {
    ThumbnailJob job;
    QImage picture;  // null when the read failed or was aborted
    bool aborted = false;
    bool saved = false;
    QString error;
};

// Reads one thumbnail at a time on a worker thread of its own. Start and Abort are called
// on the thread that owns the reader; the result comes back there through `finished`,
// never while Start is running. Destroying the reader waits for a running read.
class ThumbnailReader : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailReader(QObject* parent = nullptr);
    ~ThumbnailReader() override;

    // False while a read is running: only one runs at a time.
    bool Start(const ThumbnailJob& job);
    // Asks the running read to stop; its result then comes back marked aborted.
    void Abort() { abort_.store(true); }
    bool IsBusy() const { return busy_; }

    std::function<void(const ThumbnailJobResult&)> finished;

private:
    class Worker;
    void deliver(const ThumbnailJobResult& result);

    std::unique_ptr<QThread> thread_;
    Worker* worker_ = nullptr;  // lives on thread_, deleted when it ends
    std::atomic<bool> abort_{false};
    bool busy_ = false;
};

}  // namespace orvia
