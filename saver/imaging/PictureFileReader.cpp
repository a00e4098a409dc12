#include "saver/imaging/PictureFileReader.h"

#include "platform/FileNameBytes.h"

namespace orvia {

PictureFileReader::PictureFileReader(const QString& fileName, const QByteArray& format) {
    OpenFileByName(file_, fileName, QIODevice::ReadOnly);
    reader_.setDevice(&file_);
    reader_.setFormat(format);
}

}  // namespace orvia
