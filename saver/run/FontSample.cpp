/*
 * Shows a font file in a text panel. DisplayFontFile first drops any face this object registered
 * earlier, then loads the file's bytes into Qt's application font database. It keeps the
 * registration id only when the face is new to the system, so Release (also run by the destructor)
 * removes only what this object added. It then sets the panel font's family and fills the panel
 * through WriteSample, which uses the program folder's rich-text sample or a plain alphabet.
 */
#include "saver/run/FontSample.h"

#include "common/PathRoutines.h"
#include "platform/FileNameBytes.h"
#include "saver/run/RichTextReader.h"
#include "saver/run/RunLog.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>

namespace orvia {

namespace {

void writeFallbackSample(QTextEdit& panel, const QString& faceName) {
    panel.setPlainText(QStringList{faceName, QString(), QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
                                   QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("1234567890")}
                           .join(u'\n'));
}

// The font is handed over as data: Qt would open the file through a lossy name encoding.
int addFontFile(const QString& fontFile) {
    QFile file;
    // -1 is also what addApplicationFontFromData returns for unusable data, so the caller tests
    // one value for both failures.
    return OpenFileByName(file, fontFile, QIODevice::ReadOnly)
               ? QFontDatabase::addApplicationFontFromData(file.readAll())
               : -1;
}

void insertFirstLine(QTextEdit& panel, const QString& line) {
    QTextCursor cursor(panel.document());
    // The name and a new block go in before the sample's first block, so the whole sample moves
    // down one line.
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(line);
    cursor.insertBlock();
}

}  // namespace

FontSample::~FontSample() {
    Release();
}

QString FontSample::DisplayFontFile(const QString& fontFile, QTextEdit& panel, const QString& programFolder) {
    // Without this, a registration kept for the previous file would be overwritten in
    // registeredFontId_ and never removed.
    Release();
    // Asked before adding: afterwards the list holds the new face too.
    const QStringList installedFaces = QFontDatabase::families();
    const int fontId = addFontFile(fontFile);
    if (fontId < 0) {
        qCInfo(lcFontSample) << "No font in" << fontFile;
        return {};
    }
    const QString faceName = QFontDatabase::applicationFontFamilies(fontId).value(0);
    // An installed or nameless face needs no registration, so it is removed at once and
    // registeredFontId_ stays -1 from Release; a later Release then leaves the system's face
    // alone.
    if (faceName.isEmpty() || installedFaces.contains(faceName)) {
        QFontDatabase::removeApplicationFont(fontId);
    } else {
        registeredFontId_ = fontId;
    }
    if (faceName.isEmpty()) {
        qCInfo(lcFontSample) << "No face name in" << fontFile;
        return {};
    }
    QFont font = panel.font();
    font.setFamilies({faceName});
    panel.setFont(font);
    WriteSample(panel, faceName, programFolder);
    return faceName;
}

void FontSample::Release() {
    if (registeredFontId_ >= 0) {
        QFontDatabase::removeApplicationFont(registeredFontId_);
        registeredFontId_ = -1;
    }
}

void FontSample::WriteSample(QTextEdit& panel, const QString& faceName, const QString& programFolder) {
    panel.clear();
    const QString sampleFile = IncludeSlash(programFolder) + kSampleFileName;
    // The face name is put on top only after a successful read, because the fallback text already
    // starts with it.
    if (!RichTextReader::ReadFile(sampleFile, *panel.document())) {
        writeFallbackSample(panel, faceName);
        return;
    }
    insertFirstLine(panel, faceName);
}

}  // namespace orvia
