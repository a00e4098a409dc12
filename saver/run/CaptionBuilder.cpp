#include "saver/run/CaptionBuilder.h"

#include "common/PathRoutines.h"
#include "saver/imaging/FitRoutines.h"
#include "saver/library/TFileRecord.h"
#include "saver/settings/TSettings.h"

#include <QFileInfo>
#include <QLocale>

namespace orvia {

namespace {

const QString kCameraFieldsExtensions = QStringLiteral(
    "*.TIF;*.TIFF;*.JPE;*.JPG;*.JPEG;*.ARW;*.CRW;*.CR2;*.DNG;*.NEF;*.RAW;*.PEF;*.RAF;*.X3F;*.BAY;*.ORF;*.MRW;*.SRF;*."
    "DCR;");

// Trimmed, one trailing NUL removed (cameras pad their names with them), trimmed again.
QString CleanCameraText(const QString& text) {
    QString cleaned = text.trimmed();
    if (cleaned.endsWith(QChar(0))) {
        cleaned.chop(1);
    }
    return cleaned.trimmed();
}

QString FileNameForCaption(const QString& fullName, bool hideFileExt) {
    return hideFileExt ? NameWithoutExtension(fullName) : QFileInfo(fullName).fileName();
}

QString DateText(TDateTime date, QLocale::FormatType format) {
    return date == 0 ? QString() : QLocale().toString(QtFromDateTime(date).date(), format);
}

}  // namespace

bool HasCameraFieldsExtension(const FileExtension& extension) {
    return UpperExtensionInList(extension.text, kCameraFieldsExtensions);
}

QString CameraName(const QString& maker, const QString& model) {
    const QString cleanMaker = CleanCameraText(maker);
    const QString cleanModel = CleanCameraText(model);
    // "NIKON CORPORATION" and the like: the model names the camera well enough.
    if (cleanMaker.contains(u' ') || cleanModel.toUpper().contains(cleanMaker.toUpper())) {
        return cleanModel;
    }
    return (cleanMaker + u' ' + cleanModel).trimmed();
}

QString ExposureText(double seconds) {
    if (seconds > 1) {
        return QStringLiteral("%1 Seconds").arg(RoundHalfEven(seconds));
    }
    if (seconds > 0) {
        return QStringLiteral("1/%1 Second").arg(RoundHalfEven(1 / seconds));
    }
    return {};
}

QString CameraCaption(const CameraFacts& facts) {
    if (!facts.hasCameraData) {
        return {};
    }
    const QString name = CameraName(facts.maker, facts.model);
    const QString exposure = ExposureText(facts.exposureSeconds);
    if (!name.isEmpty() && !exposure.isEmpty()) {
        return name + QStringLiteral(", ") + exposure;
    }
    return name.isEmpty() ? exposure : name;
}

QString CaptionText(int choice, const TFileRecord& file, bool hideFileExt, CaptionSource& source) {
    const QString& fullName = file.FullName;
    switch (choice) {
    case ccFilename: return FileNameForCaption(fullName, hideFileExt);
    case ccDate: return DateText(source.pictureDate(fullName), QLocale::LongFormat);
    case ccFilenameAndDate:
        return FileNameForCaption(fullName, hideFileExt) + QStringLiteral(", ") +
               DateText(source.pictureDate(fullName), QLocale::ShortFormat);
    case ccDescription: return source.description(fullName);
    case ccCameraFields:
        return HasCameraFieldsExtension(file.Extension) ? CameraCaption(source.cameraFacts(fullName)) : QString();
    case ccFolderAndFilename: return fullName;
    default: return {};
    }
}

CaptionTexts BuildCaptions(const TSettings& settings, const TFileRecord& file, CaptionSource& source) {
    return {CaptionText(settings.SSTopTextDisplayText, file, settings.HideFileExt, source),
            CaptionText(settings.SSBottomTextDisplayText, file, settings.HideFileExt, source)};
}

QRect TopCaptionRect(const QRect& area, int textHeight) {
    QRect rect;
    rect.setCoords(area.left() + 20, 20, area.right() - 20, textHeight + 30);
    return rect;
}

QRect BottomCaptionRect(const QRect& area, int textHeight) {
    QRect rect;
    rect.setCoords(area.left() + 20, area.bottom() - textHeight - 40, area.right() - 20, area.bottom() - 20);
    return rect;
}

}  // namespace orvia
