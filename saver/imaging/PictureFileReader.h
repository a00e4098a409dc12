#pragma once

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QString>

namespace orvia {

// A Qt image reader on a file opened by the bytes of its name: QImageReader opens a named
// file through Qt's lossy name encoding and could not read a name that is not UTF-8.
// `format` empty lets the reader tell the format from the content.
class PictureFileReader {
public:
    explicit PictureFileReader(const QString& fileName, const QByteArray& format = {});
    PictureFileReader(const PictureFileReader&) = delete;
    PictureFileReader& operator=(const PictureFileReader&) = delete;

    QImageReader& reader() { return reader_; }
    QImageReader* operator->() { return &reader_; }

private:
    QFile file_;  // declared first: the reader reads from it until its end
    QImageReader reader_;
};

}  // namespace orvia
