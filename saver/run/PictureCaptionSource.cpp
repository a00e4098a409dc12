/*
 * Answers caption questions about a file from its EXIF data, the image functions and the
 * descriptions store.
 */
#include "saver/run/PictureCaptionSource.h"

#include "saver/imaging/ExifAdapter.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/library/DescriptionsStore.h"

namespace orvia {

PictureCaptionSource::PictureCaptionSource(TIEFunctions& images, DescriptionsAccess descriptions)
    : images_(images), descriptions_(std::move(descriptions)) {}

TDateTime PictureCaptionSource::pictureDate(const QString& fullName) {
    return images_.GetDateTaken(fullName, true);
}

CameraFacts PictureCaptionSource::cameraFacts(const QString& fullName) {
    const ExifAdapter::Fields fields = ExifAdapter::read(fullName);
    // A camera counts only when EXIF was read without error and names a maker or model or gives a
    // positive exposure time.
    const bool hasCamera = fields.error.isEmpty() && fields.hasExif &&
                           (!fields.cameraMaker.isEmpty() || !fields.cameraModel.isEmpty() || fields.exposureTime > 0);
    return {hasCamera, fields.cameraMaker, fields.cameraModel, fields.exposureTime};
}

QString PictureCaptionSource::description(const QString& fullName) {
    // The store is fetched on each call; a missing access function or a null store gives an empty
    // description.
    DescriptionsStore* store = descriptions_ ? descriptions_() : nullptr;
    return store ? store->ReadDescriptionText(fullName).trimmed() : QString();
}

}  // namespace orvia
