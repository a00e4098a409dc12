// A camera raw file loaded for the screen through LibRaw. LibRaw tells the camera from the
// content, so one extension serves every kind.
#include "FuzzSupport.h"
#include "PictureLoading.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    orvia::fuzz::EnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvia::fuzz::LoadPictureForDisplay(QStringLiteral("photo.dng"), data, size);
    return 0;
}
