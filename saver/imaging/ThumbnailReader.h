#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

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
    int id = -1;  // tells apart two reads for the same cell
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

// Reads thumbnails on worker threads of its own, one picture per worker at a time.
// Start and Abort are called on the thread that owns the reader; each result comes back
// there through `finished`, never while Start is running. Destroying the reader waits
// for the running reads.
class ThumbnailReader : public QObject {
    Q_OBJECT
public:
    // One worker per core, at most two: the decoding is what the window waits for, and
    // two cores are what a small machine has.
    static int DefaultWorkerCount();

    explicit ThumbnailReader(int workerCount = DefaultWorkerCount(), QObject* parent = nullptr);
    ~ThumbnailReader() override;

    // False when every worker is reading.
    bool Start(const ThumbnailJob& job);
    // Asks every running read to stop; their results then come back marked aborted.
    void AbortAll();
    bool HasIdleWorker() const;
    // Whether the job with this id is being read.
    bool IsReading(int jobId) const;

    std::function<void(const ThumbnailJobResult&)> finished;

private:
    class Worker;
    struct Lane {
        std::unique_ptr<QThread> thread;
        Worker* worker = nullptr;  // lives on `thread`, deleted when it ends
        std::unique_ptr<std::atomic<bool>> abort = std::make_unique<std::atomic<bool>>(false);
        int jobId = -1;  // the job being read, -1 when idle
    };
    void deliver(size_t lane, const ThumbnailJobResult& result);

    std::vector<Lane> lanes_;
};

}  // namespace orvia
