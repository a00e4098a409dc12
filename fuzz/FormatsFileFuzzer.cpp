// The format list "formats.sdl" read as the program reads it at start: every entry, each
// malformed one answered with "go on" as a configuration run asks, and the false extensions.
#include "FuzzSupport.h"

#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/library/FormatSupportRule.h"
#include "saver/library/FormatsFile.h"
#include "saver/library/MciExtensions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvia;
    static const fuzz::InputFile input(FormatsFile::kFileName);
    input.write(data, size);

    ScriptedDialogService dialogs;
    const DialogService::Override answering(dialogs);
    RegistryStore registry(QStringLiteral(":memory:"));
    MciExtensions mci(fuzz::InputFile::folder(), registry);
    FormatSupportRule support(mci, [] { return false; });
    const FormatsFile formats(fuzz::InputFile::folder());
    formats.readEntries(support, /*interactive=*/true);
    formats.falseExtensions();
    return 0;
}
