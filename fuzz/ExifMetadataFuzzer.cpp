// EXIF and IPTC fields through Exiv2, as the captions and the date taken read them; Exiv2
// tells the container from the content, whatever the extension.
#include "FuzzSupport.h"

#include "saver/imaging/ExifAdapter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const orvia::fuzz::InputFile input(QStringLiteral("tagged.jpg"));
    orvia::ExifAdapter::read(input.write(data, size));
    return 0;
}
