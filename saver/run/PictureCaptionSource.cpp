#include "saver/run/PictureCaptionSource.h"

#include "saver/imaging/ExifAdapter.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/library/DescriptionsStore.h"

namespace orvia {

PictureCaptionSource::PictureCaptionSource(TIEFunctions& images, DescriptionsStore* descriptions)
    : images_(images), descriptions_(descriptions) {}

TDateTime PictureCaptionSource::pictureDate(const QString& fullName) {
    return images_.GetDateTaken(fullName, true);
}

CameraFacts PictureCaptionSource::cameraFacts(const QString& fullName) {
    const ExifAdapter::Fields fields = ExifAdapter::read(fullName);
    const bool hasCamera = fields.error.isEmpty() && fields.hasExif &&
                           (!fields.cameraMaker.isEmpty() || !fields.cameraModel.isEmpty() || fields.exposureTime > 0);
    return {hasCamera, fields.cameraMaker, fields.cameraModel, fields.exposureTime};
}

QString PictureCaptionSource::description(const QString& fullName) {
    return descriptions_ ? descriptions_->ReadDescriptionText(fullName).trimmed() : QString();
}

}  // namespace orvia
