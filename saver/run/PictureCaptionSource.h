#pragma once

#include "saver/run/CaptionBuilder.h"

#include <functional>

namespace orvia {

class DescriptionsStore;
class TIEFunctions;

// The captions' facts read from the picture files themselves (EXIF through the image
// functions) and from the descriptions store.
class PictureCaptionSource final : public CaptionSource {
public:
    // The descriptions store is opened after the source is made, so it is asked for
    // when a description is wanted; it may answer null (no descriptions). `images` must
    // outlive the source.
    using DescriptionsAccess = std::function<DescriptionsStore*()>;
    PictureCaptionSource(TIEFunctions& images, DescriptionsAccess descriptions);

    TDateTime pictureDate(const QString& fullName) override;
    CameraFacts cameraFacts(const QString& fullName) override;
    QString description(const QString& fullName) override;

private:
    TIEFunctions& images_;
    DescriptionsAccess descriptions_;
};

}  // namespace orvia
