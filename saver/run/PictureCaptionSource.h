#pragma once

#include "saver/run/CaptionBuilder.h"

namespace orvia {

class DescriptionsStore;
class TIEFunctions;

// The captions' facts read from the picture files themselves (EXIF through the image
// functions) and from the descriptions store.
class PictureCaptionSource final : public CaptionSource {
public:
    // `descriptions` may be null (no descriptions); both must outlive the source.
    PictureCaptionSource(TIEFunctions& images, DescriptionsStore* descriptions);

    TDateTime pictureDate(const QString& fullName) override;
    CameraFacts cameraFacts(const QString& fullName) override;
    QString description(const QString& fullName) override;

private:
    TIEFunctions& images_;
    DescriptionsStore* descriptions_;
};

}  // namespace orvia
