// The comma text in which descrip.dat keeps the lines of a description. Lines read from
// any text must come back the same after they are written and read again, or a saved
// description would change each time it is saved.
#include "FuzzSupport.h"

#include "saver/library/DescriptionsCommaText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvia;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = CommaTextToDescriptionLines(text);
    if (CommaTextToDescriptionLines(DescriptionLinesToCommaText(lines)) != lines) {
        __builtin_trap();
    }
    return 0;
}
