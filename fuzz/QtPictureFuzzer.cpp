// Pictures the program hands to Qt's readers, loaded for the screen: the first byte picks
// the extension (and with it the reader), the rest is the file.
#include "FuzzSupport.h"
#include "PictureLoading.h"

#include <array>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    orvia::fuzz::EnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::array<QString, 10> kNames{QStringLiteral("picture.png"),  QStringLiteral("picture.bmp"),
                                                QStringLiteral("picture.gif"),  QStringLiteral("picture.tif"),
                                                QStringLiteral("picture.webp"), QStringLiteral("picture.ico"),
                                                QStringLiteral("picture.cur"),  QStringLiteral("picture.tga"),
                                                QStringLiteral("picture.ppm"),  QStringLiteral("picture.pgm")};
    if (size == 0) {
        return 0;
    }
    orvia::fuzz::LoadPictureForDisplay(kNames[data[0] % kNames.size()], data + 1, size - 1);
    return 0;
}
