#include "saver/library/QtImageFormatSource.h"

#include <QImageReader>

namespace orvia {

QString QtImageFormatSource::readableImageList() const {
    QString list;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        list += QStringLiteral("*.") + QString::fromLatin1(format).toUpper() + u';';
    }
    // Icons are part of every installation's list, even where Qt was built without
    // its icon plug-in.
    const QString icons = QStringLiteral("*.ICO;");
    if (!(u';' + list).contains(u';' + icons)) {
        list += icons;
    }
    return list;
}

}  // namespace orvia
