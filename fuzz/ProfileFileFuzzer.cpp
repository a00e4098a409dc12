// The profile (INI) parser behind descrip.dat, formats.sdl, the dimension cache and the
// system's profile files: every section and key as the readers list them, and each value
// read back by name.
#include "FuzzSupport.h"

#include "platform/ProfileFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvia;
    static const fuzz::InputFile input(QStringLiteral("profile.ini"));
    const QString& fileName = input.write(data, size);
    for (const QString& sectionName : ProfileFile::sectionNames(fileName)) {
        const QList<QPair<QString, QString>> entries = ProfileFile::section(fileName, sectionName);
        for (const auto& [key, value] : entries) {
            ProfileFile::readString(fileName, sectionName, key, {}, 64);
            ProfileFile::readInteger(fileName, sectionName, key, 0);
        }
        ProfileFile::keyNames(fileName, sectionName);
    }
    return 0;
}
