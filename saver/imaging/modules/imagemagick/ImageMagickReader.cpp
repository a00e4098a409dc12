// The ImageMagick reader module: the formats the program's own readers lack.

#include "ImageMagickFormats.h"
#include "ReaderModuleAbi.h"

#include <Magick++.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

namespace {

void copyMessage(const char* text, char* error, int errorSize) {
    if (errorSize <= 0)
        return;
    std::strncpy(error, text, size_t(errorSize) - 1);
    error[errorSize - 1] = '\0';
}

bool magickStarted() {
    static const bool started = [] {
        Magick::InitializeMagick(nullptr);
        return true;
    }();
    return started;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* orvia_reader_formats(void) {
    return kImageMagickFormatList;
}

__attribute__((visibility("default"))) int orvia_reader_read(const char* path, unsigned char** pixels, int* width,
                                                             int* height, char* error, int errorSize) {
    try {
        magickStarted();
        Magick::Image image;
        image.quiet(true);  // warnings are no failure
        image.read(path);
        const size_t columns = image.columns();
        const size_t rows = image.rows();
        auto* buffer = static_cast<unsigned char*>(std::malloc(columns * rows * 4));
        if (!buffer)
            throw std::bad_alloc();
        image.write(0, 0, columns, rows, "RGBA", Magick::CharPixel, buffer);
        *pixels = buffer;
        *width = int(columns);
        *height = int(rows);
        return 0;
    } catch (const std::exception& failure) {
        copyMessage(failure.what(), error, errorSize);
        return 1;
    }
}

__attribute__((visibility("default"))) void orvia_reader_release(unsigned char* pixels) {
    std::free(pixels);
}
}
