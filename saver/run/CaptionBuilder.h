#pragma once

#include "common/DateTime.h"

#include <QRect>
#include <QString>

namespace orvia {

struct FileExtension;
struct TFileRecord;
struct TSettings;

// What a picture's camera recorded, as far as the captions need it.
struct CameraFacts {
    bool hasCameraData = false;
    QString maker;
    QString model;
    double exposureSeconds = 0;
};

// Where the captions take their facts about a file from.
class CaptionSource {
public:
    virtual ~CaptionSource() = default;
    // The camera's recorded date and time, else the file's own date; 0 when unknown.
    virtual TDateTime pictureDate(const QString& fullName) = 0;
    virtual CameraFacts cameraFacts(const QString& fullName) = 0;
    // The file's description; empty when it has none.
    virtual QString description(const QString& fullName) = 0;
};

// The caption choices of the top and bottom lines, by their stored index.
enum CaptionChoice {
    ccNothing = 0,
    ccFilename = 1,
    ccDate = 2,
    ccFilenameAndDate = 3,
    ccDescription = 4,
    ccCameraFields = 5,
    ccFolderAndFilename = 6,
};

// Whether either caption line, by its choice, shows the file's description.
inline bool CaptionsShowDescription(int topChoice, int bottomChoice) {
    return topChoice == ccDescription || bottomChoice == ccDescription;
}

// The text of caption `choice` for `file`; empty for an unknown choice.
QString CaptionText(int choice, const TFileRecord& file, bool hideFileExt, CaptionSource& source);

// The camera and exposure text: "Canon EOS 20D, 1/250 Second"; empty without camera data.
QString CameraCaption(const CameraFacts& facts);
QString CameraName(const QString& maker, const QString& model);
QString ExposureText(double seconds);
// Files whose camera data the captions read.
bool HasCameraFieldsExtension(const FileExtension& extension);

struct CaptionTexts {
    QString top;
    QString bottom;
};

// Both captions of the file as the settings choose them.
CaptionTexts BuildCaptions(const TSettings& settings, const TFileRecord& file, CaptionSource& source);

// Where the captions are drawn within the view's drawing area: the top one 20 pixels
// in from the sides and the top, `textHeight` + 30 high from the screen's top; the
// bottom one ending 20 pixels above the bottom, `textHeight` + 20 high, so that its
// lines end about 30 pixels above the edge.
QRect TopCaptionRect(const QRect& area, int textHeight);
QRect BottomCaptionRect(const QRect& area, int textHeight);

}  // namespace orvia
