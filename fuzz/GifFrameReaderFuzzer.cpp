// The animation player's GIF reader: the frame count and delays from its own block walk,
// then the frames through Qt's decoder, forward and once back to the start.
#include "FuzzSupport.h"

#include "saver/run/GifFrameReader.h"

#include <algorithm>

namespace {

// Enough frames to pass the first and wrap round; a long animation adds no other path.
constexpr int kFramesRead = 4;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    orvia::fuzz::EnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvia;
    static const orvia::fuzz::InputFile input(QStringLiteral("animation.gif"));
    GifFrameReader reader;
    if (!reader.open(input.write(data, size))) {
        return 0;
    }
    const int frames = std::min(reader.frameCount(), kFramesRead);
    for (int index = 0; index < frames; ++index) {
        reader.frame(index);
        reader.delayHundredths(index);
    }
    reader.frame(0);
    return 0;
}
