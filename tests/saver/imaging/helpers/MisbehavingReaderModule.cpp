// A reader module for the tests that misbehaves as some libraries do on strange files:
// it crashes on a file whose name ends in "crash.jbg", never returns on one ending in
// "hang.jbg", and reads anything else as a 3 x 2 picture of opaque red.

#include "saver/imaging/modules/imagemagick/ReaderModuleAbi.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

bool endsWith(const char* text, const char* ending) {
    const size_t length = std::strlen(text);
    const size_t endingLength = std::strlen(ending);
    return length >= endingLength && std::strcmp(text + length - endingLength, ending) == 0;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* orvia_reader_formats(void) {
    return "*.JBG;";
}

__attribute__((visibility("default"))) int orvia_reader_read(const char* path, unsigned char** pixels, int* width,
                                                             int* height, char*, int) {
    if (endsWith(path, "crash.jbg"))
        std::raise(SIGSEGV);
    while (endsWith(path, "hang.jbg"))
        ::pause();
    constexpr int kWidth = 3;
    constexpr int kHeight = 2;
    auto* buffer = static_cast<unsigned char*>(std::malloc(kWidth * kHeight * 4));
    for (int pixel = 0; pixel < kWidth * kHeight; ++pixel) {
        const unsigned char red[4] = {255, 0, 0, 255};
        std::memcpy(buffer + pixel * 4, red, 4);
    }
    *pixels = buffer;
    *width = kWidth;
    *height = kHeight;
    return 0;
}

__attribute__((visibility("default"))) void orvia_reader_release(unsigned char* pixels) {
    std::free(pixels);
}
}
