#include "saver/run/FilePresenter.h"

#include "platform/ScriptedDialogService.h"
#include "saver/effects/DisplayStage.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/CaptionBuilder.h"
#include "saver/run/ImageView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/Slideshow.h"
#include "saver/run/TfrmExFormats.h"
#include "saver/settings/TSettings.h"
#include "tests/saver/run/PresenterDoubles.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/TestSupport.h"
#include "tools/media/TestMediaMaker.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImageWriter>
#include <QProcess>
#include <QTextEdit>
#include <QTimer>

namespace orvia {
namespace {

using test::NoCaptionFacts;
using test::StillTimer;

class FilePresenterTest : public ::testing::Test, public FilePresenterHost {
protected:
    FilePresenterTest() {
        settings.SSTopTextDisplayText = ccFilename;
        view.resize(1920, 1080);
    }

    // Shows `fullName` as a step of a running slideshow.
    void show(const QString& fullName, TMediaKind kind = mkImage) {
        record = TFileRecord{};
        record.FullName = fullName;
        record.Filename = QFileInfo(fullName).fileName();
        record.Extension = FileExtension::of(fullName);
        record.Path = QFileInfo(fullName).absolutePath() + QLatin1Char('/');
        record.Kind = kind;
        flags.slideshowActive = true;
        presenter.ShowFile(true);
    }

    QString picture(const QString& name, QSize size, const char* format = "JPG") {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // FilePresenterHost
    ImageView& targetView() override { return view; }
    bool fullScreenRunning() override { return running; }
    int fileCount() override { return 1; }
    TFileRecord& currentFile() override { return record; }
    const DisplayStage& displayStage() override { return StageFor(DisplayMode::FullScreen); }
    void setCaptions(const QString& top, const QString& bottom) override { captions = {top, bottom}; }
    void showWarning(const QString& text) override { warning = text; }
    void hideWarningAndCaptions() override { captions = {}; }
    void fileChanged() override {}

    QString folder = test::freshFolder(QStringLiteral("presenter"));
    TSettings settings;
    RunFlags flags;
    StillTimer timer;
    Slideshow slideshow{settings, flags, timer, timer, [](int) { return 0; }};
    TIEFunctions images;
    NoCaptionFacts facts;
    ImageView view;
    TFileRecord record;
    CaptionTexts captions;
    QString warning;
    bool running = true;
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    FilePresenter presenter{settings, flags, slideshow, images, facts, *this, QString(), [](int) { return 0; }};
};

TEST_F(FilePresenterTest, AReducedDecodeIsEnlargedBackToActualSize) {
    settings.ImageStretch = false;
    settings.ImageShrink = false;
    show(picture("big.jpg", {4000, 3000}));
    ASSERT_TRUE(view.hasImage());
    EXPECT_GT(record.LoadScale, 1) << "decoded at a reduced scale for the screen";
    EXPECT_DOUBLE_EQ(view.zoom(), 100.0 * record.LoadScale) << "shown at the full picture's size";
    EXPECT_EQ(captions.top, "big.jpg");
    EXPECT_TRUE(flags.fileDone);
    EXPECT_FALSE(flags.loading);
}

TEST_F(FilePresenterTest, ShrinkOnlyFitsLargePhotosAndCentresSmallOnes) {
    settings.ImageShrink = true;
    settings.ImageStretch = false;
    show(picture("large.jpg", {4000, 3000}));
    EXPECT_EQ(view.pictureRect(), QRect(240, 0, 1440, 1080));
    show(picture("small.jpg", {640, 480}));
    EXPECT_EQ(view.pictureRect(), QRect(640, 300, 640, 480));
}

TEST_F(FilePresenterTest, FilesThatCannotBeShown) {
    show(QDir(folder).filePath("gone.jpg"));
    EXPECT_FALSE(view.hasImage());
    EXPECT_FALSE(flags.fastAdvance) << "a missing file waits one normal interval";
    EXPECT_TRUE(flags.fileDone) << "the load still ends, so the slideshow goes on";
    EXPECT_FALSE(flags.loading);

    const QString broken = QDir(folder).filePath("broken.jpg");
    test::writeFile(broken, QByteArray("\xFF\xD8\xFF\xE0 not really a picture", 26));
    show(broken);
    EXPECT_FALSE(view.hasImage());
    EXPECT_TRUE(flags.fastAdvance) << "a bad file goes after 100 milliseconds";
    EXPECT_TRUE(flags.mediaFinished);
    EXPECT_FALSE(flags.loading);

    const QString empty = QDir(folder).filePath("empty.png");
    test::writeFile(empty, {});
    show(empty);
    EXPECT_TRUE(flags.fastAdvance);
}

TEST_F(FilePresenterTest, APlugInFormatThatFailsOffersThePlugInOutsideARun) {
    const QString xcf = QDir(folder).filePath("layers.xcf");
    test::writeFile(xcf, "gimp xcf but cut short");
    show(xcf);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "a run asks nothing";
    EXPECT_TRUE(flags.fastAdvance);

    running = false;
    dialogs.queueAnswer(MessageAnswer::No);
    show(xcf);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("An error was encountered displaying the file, " + xcf +
                                                      ".\n\n\nYou need to install the Image Formats "
                                                      "Plug-In from:\n\n"));
    EXPECT_TRUE(dialogs.messages()[0].text.endsWith("\n\n\nDo you want to do this now?"));
}

TEST_F(FilePresenterTest, AnUnplayableVideoIsReportedAndSkipped) {
    const QString broken = QDir(folder).filePath("broken.avi");
    ASSERT_TRUE(tools::TestMediaMaker::writeUnplayable(broken));
    show(broken, mkVideo);
    ASSERT_NE(presenter.mediaPanel(), nullptr);
    EXPECT_EQ(presenter.mediaPanel()->status(), TMMDisplay2::StatusNone) << "nothing is left open";
    EXPECT_EQ(dialogs.beeps(), 1) << "the load error is announced";
    EXPECT_TRUE(flags.fastAdvance) << "the next file follows after 100 milliseconds";
    EXPECT_TRUE(flags.mediaFinished);
}

TEST_F(FilePresenterTest, BackgroundMusicMakesWayForVideosAndSounds) {
    ASSERT_TRUE(test::PrivateSoundServer::start()) << "the private PulseAudio server did not start";
    const QString music = QDir(folder).filePath("music.wav");
    const QString tone = QDir(folder).filePath("tone.wav");
    ASSERT_TRUE(tools::TestMediaMaker::writeSilentWav(music, 60000));
    ASSERT_TRUE(tools::TestMediaMaker::writeSilentWav(tone, 60000));
    const QString text = QDir(folder).filePath("notes.txt");
    test::writeFile(text, "the window with the players exists once something else was shown");
    show(text, mkText);
    TMMDisplay2& background = *presenter.exFormats()->MMBackground();
    using Mode = TMMDisplay2::DeviceMode;
    ASSERT_TRUE(background.Play(music));
    ASSERT_TRUE(test::WaitUntil([&] { return background.mode() == Mode::Playing; }));

    show(tone, mkSound);
    EXPECT_TRUE(test::WaitUntil([&] { return background.mode() == Mode::Paused; })) << "another sound pauses the music";
    show(picture("still.jpg", {64, 48}));
    EXPECT_TRUE(test::WaitUntil([&] { return background.mode() == Mode::Playing; })) << "a photo lets it go on";
    show(music, mkSound);
    EXPECT_TRUE(test::WaitUntil([&] {
        return background.mode() != Mode::Playing && background.mode() != Mode::Paused;
    })) << "its own track stops it";
    presenter.UnloadDisplayedImage();
    background.CloseMedia();
    test::PrivateSoundServer::stop();
}

TEST(LaunchBigMMSize, SkipsOnlyLargerFilesDuringASlideshow) {
    EXPECT_TRUE(IsTooLargeToPlay(true, 20, 21000000));
    EXPECT_FALSE(IsTooLargeToPlay(true, 20, 20971520)) << "exactly 20 x 1,048,576 bytes plays";
    EXPECT_FALSE(IsTooLargeToPlay(false, 20, 21000000)) << "outside a slideshow every file plays";
    EXPECT_FALSE(IsTooLargeToPlay(true, 0, 210000000)) << "0 sets no limit";
}

TEST_F(FilePresenterTest, ZoomStepsStartFromWhatIsShown) {
    settings.ImageShrink = false;
    show(picture("actual.png", {400, 300}, "PNG"));
    EXPECT_DOUBLE_EQ(view.zoom(), 100);
    presenter.ZoomInOut(true);
    EXPECT_EQ(record.Zoom, 125);
    EXPECT_DOUBLE_EQ(view.zoom(), 125);
    presenter.ZoomInOut(false);
    presenter.ZoomInOut(false);
    EXPECT_EQ(record.Zoom, 75);
}

TEST_F(FilePresenterTest, MultiPageTiffsShowTheirFirstPage) {
    const QString tiff = QDir(folder).filePath("pages.tif");
    QProcess convert;
    convert.start("convert", {"-size", "64x48", "xc:red", "xc:green", "xc:blue", tiff});
    ASSERT_TRUE(convert.waitForFinished(30000) && convert.exitCode() == 0) << "ImageMagick is needed";
    show(tiff);
    ASSERT_TRUE(view.hasImage());
    EXPECT_EQ(presenter.frameCount(), 3);
    EXPECT_EQ(view.image().pixelColor(10, 10), QColor(Qt::red));
}

TEST_F(FilePresenterTest, AnimatedGifsAnimateFrameByFrame) {
    const QString gif = QDir(folder).filePath("anim.gif");
    QProcess convert;
    convert.start("convert", {"-delay", "50", "-size", "16x16", "xc:red", "xc:blue", "xc:lime", gif});
    ASSERT_TRUE(convert.waitForFinished(30000) && convert.exitCode() == 0) << "ImageMagick is needed";
    show(gif);
    EXPECT_EQ(presenter.frameCount(), 3);
    EXPECT_TRUE(presenter.GIFTimer().isActive());
    EXPECT_EQ(presenter.GIFTimer().interval(), 500);
    presenter.GIFTimerTimer();
    EXPECT_EQ(presenter.animation().frameIndex(), 1);
    EXPECT_EQ(view.image().pixelColor(8, 8), QColor(Qt::blue));
    presenter.UnloadDisplayedImage();
    EXPECT_FALSE(presenter.GIFTimer().isActive());
    EXPECT_FALSE(view.hasImage());
}

TEST_F(FilePresenterTest, TextGoesToTheExtraFormatsWindow) {
    const QString text = QDir(folder).filePath("notes.txt");
    test::writeFile(text, "first line\nsecond line\n");
    show(text, mkText);
    ASSERT_NE(presenter.exFormats(), nullptr);
    EXPECT_TRUE(presenter.exFormats()->isVisibleTo(&view));
    EXPECT_EQ(presenter.exFormats()->textPanel()->toPlainText(), "first line\nsecond line\n");
    EXPECT_FALSE(flags.fastAdvance);

    show(picture("after.jpg", {64, 48}));
    EXPECT_FALSE(presenter.exFormats()->isVisibleTo(&view)) << "a photo shows on the view again";
}

}  // namespace
}  // namespace orvia
