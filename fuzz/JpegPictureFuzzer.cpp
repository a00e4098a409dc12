// A ".jpg" loaded for the screen: libjpeg-turbo's reduced decoding through our adapter and
// the EXIF orientation through Exiv2.
#include "FuzzSupport.h"
#include "PictureLoading.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    orvia::fuzz::EnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvia::fuzz::LoadPictureForDisplay(QStringLiteral("photo.jpg"), data, size);
    return 0;
}
