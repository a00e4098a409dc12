#include "PictureLoading.h"

#include "FuzzSupport.h"

#include "platform/OrviaError.h"
#include "saver/imaging/TIEFunctions.h"

namespace orvia::fuzz {

namespace {

// A small screen: reduced decoding takes the same paths and the fuzzer runs faster.
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

}  // namespace

void LoadPictureForDisplay(const QString& name, const uint8_t* data, size_t size) {
    const InputFile input(name);
    const QString& fileName = input.write(data, size);
    // Reader modules are looked for in the private folder, which has none: a module is a
    // separate library with its own crash domain.
    TIEFunctions images(InputFile::folder());
    TImageIO io;
    try {
        images.LoadImageForDisplay(io, fileName, true, true, kScreenWidth, kScreenHeight);
    } catch (const OrviaError&) {
        // a picture that cannot be shown is skipped by the slide show
    }
    images.ReadImageParams(fileName);
}

}  // namespace orvia::fuzz
