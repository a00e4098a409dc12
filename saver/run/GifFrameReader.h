#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <memory>

namespace orvia {

class PictureFileReader;

// Reads the frames of a GIF one after another, each when its turn comes, wrapping to the first after the last.
// Only one frame is held at a time, so a long animation costs no more memory than a still picture.
class GifFrameReader {
public:
    GifFrameReader();
    ~GifFrameReader();
    GifFrameReader(const GifFrameReader&) = delete;
    GifFrameReader& operator=(const GifFrameReader&) = delete;

    // False when it cannot be read: no GIF, or not one complete frame in it.
    bool open(const QString& fileName);
    // The complete frames of the file; 0 when unknown. A frame cut off by the end of the file is not counted.
    int frameCount() const;
    // Frame `index` as the animation shows it (drawn over the frames before it). Reading
    // forward is one decode; going back reopens the file. Null on error.
    QImage frame(int index);
    // The frame's delay as stored (hundredths of a second); 0 when none.
    int delayHundredths(int index) const;

private:
    void reopen();

    QString fileName_;
    QList<int> delays_;  // one per complete frame
    std::unique_ptr<PictureFileReader> reader_;
    int nextIndex_ = 0;  // the frame reader_ decodes next
};

}  // namespace orvia
