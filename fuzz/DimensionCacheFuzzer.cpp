// The picture size cache "~ImgeDim.che" as the file list reads it: every key of the file
// and one that is not in it.
#include "FuzzSupport.h"

#include "platform/ProfileFile.h"
#include "saver/imaging/TCachedDoubleStringList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvia;
    static const fuzz::InputFile input(QString::fromLatin1(TCachedDoubleStringList::kDefaultFilename));
    const QString& fileName = input.write(data, size);
    TCachedDoubleStringList cache;
    cache.SetCacheDirectory(fuzz::InputFile::folder());
    const QString section = QString::fromLatin1(TCachedDoubleStringList::kSection);
    for (const QString& key : ProfileFile::keyNames(fileName, section)) {
        cache.Get(key);
    }
    cache.Get(QStringLiteral("/PICTURES/NOT LISTED.JPG|45000"));
    return 0;
}
