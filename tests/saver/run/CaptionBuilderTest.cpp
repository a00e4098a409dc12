#include "saver/run/CaptionBuilder.h"

#include "saver/imaging/ExifAdapter.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/library/TFileRecord.h"
#include "saver/run/PictureCaptionSource.h"
#include "saver/settings/TSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLocale>

namespace orvia {
namespace {

// A file as the captions are given it: its record, extension worked out.
TFileRecord fileNamed(const QString& fullName) {
    TFileRecord file;
    file.FullName = fullName;
    file.Extension = FileExtension::of(fullName);
    return file;
}

class FixedFacts final : public CaptionSource {
public:
    TDateTime pictureDate(const QString&) override {
        return DateTimeFromQt(QDateTime(QDate(2024, 7, 14), QTime(9, 30)));
    }
    CameraFacts cameraFacts(const QString&) override { return camera; }
    QString description(const QString&) override { return "Evening at the lake"; }
    CameraFacts camera{true, "Canon", "Canon EOS 20D", 0.004};
};

TEST(CaptionBuilder, EachChoiceGivesItsText) {
    FixedFacts facts;
    const TFileRecord file = fileNamed("/photos/Sunset.jpg");
    const QDate date(2024, 7, 14);
    struct Case {
        int choice;
        bool hideExt;
        QString expected;
    };
    const Case cases[] = {
        {ccNothing, false, ""},
        {ccFilename, false, "Sunset.jpg"},
        {ccFilename, true, "Sunset"},
        {ccDate, false, QLocale().toString(date, QLocale::LongFormat)},
        {ccFilenameAndDate, true, "Sunset, " + QLocale().toString(date, QLocale::ShortFormat)},
        {ccDescription, false, "Evening at the lake"},
        {ccCameraFields, false, "Canon EOS 20D, 1/250 Second"},
        {ccFolderAndFilename, true, "/photos/Sunset.jpg"},
        {7, false, ""},
        {-1, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptionText(c.choice, file, c.hideExt, facts), c.expected) << "choice " << c.choice;
    }
    EXPECT_EQ(CaptionText(ccCameraFields, fileNamed("/photos/Sunset.png"), false, facts), "")
        << "PNG has no camera fields";
    EXPECT_EQ(CaptionText(ccCameraFields, fileNamed("/photos/Sunset"), false, facts), "") << "nor has a bare name";
}

TEST(CaptionBuilder, CameraNamesAndExposures) {
    EXPECT_EQ(CameraName("Canon", "Canon EOS 20D"), "Canon EOS 20D");
    EXPECT_EQ(CameraName("NIKON CORPORATION", "NIKON D70"), "NIKON D70");
    EXPECT_EQ(CameraName("Pentax", "K10D"), "Pentax K10D");
    EXPECT_EQ(CameraName(QString("OLYMPUS") + QChar(0) + " ", QString("E-M5") + QChar(0)), "OLYMPUS E-M5");
    const std::pair<double, const char*> exposures[] = {
        {2.4, "2 Seconds"},  {3.5, "4 Seconds"}, {2.5, "2 Seconds"}, {0.004, "1/250 Second"},
        {1.0, "1/1 Second"}, {0.0, ""},          {-1.0, ""},
    };
    for (const auto& [seconds, text] : exposures) {
        EXPECT_EQ(ExposureText(seconds), text) << seconds;
    }
    EXPECT_EQ(CameraCaption({true, "", "", 0.5}), "1/2 Second");
    EXPECT_EQ(CameraCaption({true, "Pentax", "K10D", 0}), "Pentax K10D");
    EXPECT_EQ(CameraCaption({false, "Pentax", "K10D", 0.01}), "");
}

TEST(CaptionBuilder, BothLinesFollowTheSettings) {
    FixedFacts facts;
    TSettings settings;
    settings.SSTopTextDisplayText = ccFilename;
    settings.SSBottomTextDisplayText = ccCameraFields;
    const CaptionTexts texts = BuildCaptions(settings, fileNamed("/photos/a.JPG"), facts);
    EXPECT_EQ(texts.top, "a.JPG");
    EXPECT_EQ(texts.bottom, "Canon EOS 20D, 1/250 Second");
}

TEST(CaptionBuilder, CaptionRectanglesKeepTheirDistanceFromTheEdges) {
    const QRect screen(0, 0, 1920, 1080);
    EXPECT_EQ(TopCaptionRect(screen, 18), QRect(QPoint(20, 20), QPoint(1899, 48)));
    // A taller bottom caption grows upwards; it always ends 20 pixels above the edge.
    EXPECT_EQ(BottomCaptionRect(screen, 18), QRect(QPoint(20, 1021), QPoint(1899, 1059)));
    EXPECT_EQ(BottomCaptionRect(screen, 60).bottom(), 1059);
    EXPECT_EQ(BottomCaptionRect(screen, 60).top(), 979);
}

TEST(PictureCaptionSource, ReadsTheCameraFieldsOfARealPhoto) {
    const QString file = test::freshFolder("captions") + "/camera.jpg";
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(file, "JPEG"));
    ASSERT_EQ(ExifAdapter::write(file, {{"Exif.Image.Make", "Canon"},
                                        {"Exif.Image.Model", "Canon EOS 20D"},
                                        {"Exif.Photo.ExposureTime", "1/250"}}),
              "");
    TIEFunctions images;
    PictureCaptionSource source(images, nullptr);
    EXPECT_EQ(CaptionText(ccCameraFields, fileNamed(file), false, source), "Canon EOS 20D, 1/250 Second");

    const QString plain = test::freshFolder("captions") + "/plain.jpg";
    ASSERT_TRUE(picture.save(plain, "JPEG"));
    EXPECT_EQ(CaptionText(ccCameraFields, fileNamed(plain), false, source), "") << "no camera data, no caption";
    EXPECT_EQ(CaptionText(ccDescription, fileNamed(plain), false, source), "");
}

}  // namespace
}  // namespace orvia
