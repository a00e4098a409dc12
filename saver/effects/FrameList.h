#pragma once

#include <QString>
#include <QStringList>

namespace orvia {

// The picture files a frame may be, as an extension list.
extern const QString kFrameMask;

// The frames the user chose: the file names (without folder) in `framesDatFile`, one a
// line. When that file is missing, unreadable or empty, every picture in `framesFolder`
// whose extension is in kFrameMask, in name order.
QStringList LoadFrameList(const QString& framesDatFile, const QString& framesFolder);

}  // namespace orvia
