/*
 * Finds the frame file names a run may use. Names listed in a data file come first. Only when that
 * list is empty is the frames folder scanned for picture extensions.
 */
#include "saver/effects/FrameList.h"

#include "common/PathRoutines.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace orvia {

const QString kFrameMask = QStringLiteral(
    "*.BMP;*.CUR;*.DIB;*.DCM;*.DICOM;*.EMF;*.GIF;*.ICB;*.J2K;*.J2C;*.JP2;*.JPC;*.JPE;*.JPEG;*.JPG;*.PBM;*.PGM;*.PPM;"
    "*.PXM;*.PCX;*.PIX;*.PNG;*.RLE;*.TARGA;*.TGA;*.TIF;*.TIFF;*.FAX;*.G3N;*.G3F;*.VDA;*.VST;*.WIN;*.WMF;*.XIF;*.PSD;"
    "*.DCX;*.ARW;*.CRW;*.CR2;*.DNG;*.NEF;*.RAW;*.PEF;*.RAF;*.X3F;*.BAY;*.ORF;*.MRW;*.SRF;*.DCR;*.CEL;*.PIC;*.PDD;"
    "*.PSP;*.PSPIMAGE;*.EPS;*.ICO;");

namespace {

// Blank lines are skipped, so a file of only blank lines counts as empty; other lines are kept as
// read, untrimmed.
QStringList readLines(const QString& file) {
    QStringList lines;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return lines;
    }
    QTextStream stream(&input);
    while (!stream.atEnd()) {
        if (const QString line = stream.readLine(); !line.isEmpty()) {
            lines.append(line);
        }
    }
    return lines;
}

QStringList framesIn(const QString& folder) {
    QStringList frames;
    // Only files are listed, not folders, sorted by name; ExtensionInList decides whether each one
    // matches kFrameMask.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (ExtensionInList(name, kFrameMask)) {
            frames.append(name);
        }
    }
    return frames;
}

}  // namespace

QStringList LoadFrameList(const QString& framesDatFile, const QString& framesFolder) {
    QStringList frames = readLines(framesDatFile);
    // A listed name is not checked against the folder or the mask.
    return frames.isEmpty() ? framesIn(framesFolder) : frames;
}

}  // namespace orvia
