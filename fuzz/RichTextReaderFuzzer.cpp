// The text panel's reader: RTF when the bytes start like it, plain text in any encoding
// otherwise.
#include "FuzzSupport.h"

#include "saver/run/RichTextReader.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvia::fuzz::SilenceQtMessages();
    orvia::fuzz::EnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvia;
    QTextDocument document;
    RichTextReader::Read(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), document);
    return 0;
}
