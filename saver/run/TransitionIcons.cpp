#include "saver/run/TransitionIcons.h"

#include <QFile>
#include <QResource>

namespace orvia {

namespace {

const QString kMapRoot = QStringLiteral("/transition-icons");

}  // namespace

TransitionIcons::TransitionIcons(QString programFolder)
    : file_(std::move(programFolder) + QStringLiteral("KResrce.rcc")) {}

TransitionIcons::~TransitionIcons() {
    if (registered_) {
        QResource::unregisterResource(file_, kMapRoot);
    }
}

bool TransitionIcons::registerLibrary() {
    if (!registered_) {
        registered_ = QFile::exists(file_) && QResource::registerResource(file_, kMapRoot);
    }
    return registered_;
}

const QImage& TransitionIcons::icon(int number, bool* found) {
    if (number != cachedNumber_ || cached_.width() < 2) {
        cached_ = QImage();
        if (registerLibrary()) {
            cached_.load(QStringLiteral(":%1/KResrce/%2.png").arg(kMapRoot).arg(number));
        }
        cachedNumber_ = number;
        if (cached_.isNull()) {
            cached_ = QImage(1, 1, QImage::Format_RGB32);
            cached_.fill(Qt::white);
        }
    }
    if (found) {
        *found = cached_.width() >= 2;
    }
    return cached_;
}

}  // namespace orvia
