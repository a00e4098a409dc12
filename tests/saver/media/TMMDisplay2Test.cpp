#include "saver/media/TMMDisplay2.h"

#include "platform/FileNameBytes.h"
#include "platform/ScriptedDialogService.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/TestSupport.h"
#include "tools/media/TestMediaMaker.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <memory>

namespace orvia {
namespace {

// Lets the notifications already queued arrive.
void deliverQueuedEvents() {
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

struct MediaFiles {
    QString video;       // 320 x 240, 2 s
    QString sound;       // 3 s
    QString shortSound;  // 1 s
    QString longSound;   // 3 min 5 s
    QString brokenVideo;
    QString unknownType;
};

class TMMDisplay2Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        soundServerStarted_ = test::PrivateSoundServer::start();
        const QString folder = test::freshFolder(QStringLiteral("media"));
        files_ = {folder + QStringLiteral("/clip320.avi"), folder + QStringLiteral("/tone.wav"),
                  folder + QStringLiteral("/blip.wav"),    folder + QStringLiteral("/Long Sound.wav"),
                  folder + QStringLiteral("/broken.avi"),  folder + QStringLiteral("/broken.orviax")};
        mediaMade_ = tools::TestMediaMaker::writeVideo(files_.video, QSize(320, 240), 2) &&
                     tools::TestMediaMaker::writeSilentWav(files_.sound, 3000) &&
                     tools::TestMediaMaker::writeSilentWav(files_.shortSound, 1000) &&
                     tools::TestMediaMaker::writeSilentWav(files_.longSound, 185000) &&
                     tools::TestMediaMaker::writeUnplayable(files_.brokenVideo) &&
                     tools::TestMediaMaker::writeUnplayable(files_.unknownType);
    }
    static void TearDownTestSuite() {
        if (soundServerStarted_)
            test::PrivateSoundServer::stop();
    }

    void SetUp() override {
        ASSERT_TRUE(soundServerStarted_) << "the private PulseAudio server did not start";
        ASSERT_TRUE(mediaMade_) << "the test media could not be made";
        panel_ = std::make_unique<TMMDisplay2>();
        panel_->resize(800, 600);
        panel_->setCenter(true);
        panel_->show();
        QObject::connect(panel_.get(), &TMMDisplay2::OnTrackEnded, [this] { ++trackEnds_; });
        QObject::connect(panel_.get(), &TMMDisplay2::OnStatusChanged, [this] { statuses_.append(panel_->status()); });
        QObject::connect(panel_.get(), &TMMDisplay2::OnLoadError,
                         [this](const QString& text) { loadErrors_.append(text); });
        QObject::connect(panel_.get(), &TMMDisplay2::OnPositionChanged,
                         [this](const QString& text) { lastPositionText_ = text; });
    }

    bool waitForMode(TMMDisplay2::DeviceMode mode) {
        return test::WaitUntil([&] { return panel_->mode() == mode; });
    }

    static inline bool soundServerStarted_ = false;
    static inline bool mediaMade_ = false;
    static inline MediaFiles files_;

    std::unique_ptr<TMMDisplay2> panel_;
    int trackEnds_ = 0;
    QList<int> statuses_;
    QStringList loadErrors_;
    QString lastPositionText_;
};

TEST_F(TMMDisplay2Test, VideoPlaysCentredToItsEndAndEndsTheTrackOnce) {
    ASSERT_TRUE(panel_->Play(files_.video));
    ASSERT_TRUE(test::WaitUntil([&] { return panel_->IsVideo(); }));
    EXPECT_EQ(panel_->DisplayRect(), QRect(239, 179, 320, 240));
    EXPECT_EQ(panel_->zoom(), 100);

    ASSERT_TRUE(test::WaitUntil([&] { return trackEnds_ > 0; }));
    deliverQueuedEvents();
    EXPECT_EQ(trackEnds_, 1);
    EXPECT_EQ(panel_->shownCaption(), QStringLiteral("clip320.avi\n320 x 240\n0:02"));
    EXPECT_EQ(panel_->status(), TMMDisplay2::StatusNone);
    EXPECT_TRUE(panel_->fileName().isEmpty());
}

// A Linux name need not be UTF-8; the player gets the file by its exact bytes.
TEST_F(TMMDisplay2Test, FilesWhoseNamesAreNotUtf8PlayToTheirEnd) {
    for (const QString& original : {files_.video, files_.shortSound}) {
        SCOPED_TRACE(original.toStdString());
        const QByteArray bytes = QFile::encodeName(original).replace("/clip", "/cl\xefp").replace("/blip", "/bl\xefp");
        QFile source(original);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray content = source.readAll();
        std::FILE* copy = std::fopen(bytes.constData(), "wb");
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(std::fwrite(content.constData(), 1, size_t(content.size()), copy), size_t(content.size()));
        std::fclose(copy);

        const int endsBefore = trackEnds_;
        ASSERT_TRUE(panel_->Play(FileNameFromBytes(bytes)));
        ASSERT_TRUE(test::WaitUntil([&] { return trackEnds_ > endsBefore; }));
        EXPECT_TRUE(loadErrors_.isEmpty()) << loadErrors_.join(u' ').toStdString();
    }
}

TEST_F(TMMDisplay2Test, PlayOfThePausedFileResumesInsteadOfReopening) {
    ASSERT_TRUE(panel_->Play(files_.sound));
    ASSERT_TRUE(
        test::WaitUntil([&] { return panel_->mode() == TMMDisplay2::DeviceMode::Playing && panel_->status() == 2; }));
    panel_->TogglePause();
    ASSERT_TRUE(waitForMode(TMMDisplay2::DeviceMode::Paused));
    statuses_.clear();

    ASSERT_TRUE(panel_->Play(files_.sound));
    ASSERT_TRUE(waitForMode(TMMDisplay2::DeviceMode::Playing));
    EXPECT_FALSE(statuses_.contains(TMMDisplay2::StatusOpened));
    EXPECT_EQ(panel_->fileName(), files_.sound);
}

TEST_F(TMMDisplay2Test, StalledTrackIsStoppedAfterTheTimeOutAndNotLooped) {
    panel_->setTimeOut(1);
    panel_->setLoop(true);
    ASSERT_TRUE(panel_->OpenFile(files_.sound, true));
    // A file that is open but does not move: 5 ticks of 200 ms are the full second.
    for (int tick = 0; tick < 5; ++tick)
        panel_->UpdatePosition();
    EXPECT_EQ(panel_->mode(), TMMDisplay2::DeviceMode::Open);

    panel_->UpdatePosition();
    ASSERT_TRUE(test::WaitUntil([&] { return trackEnds_ > 0; }));
    deliverQueuedEvents();
    EXPECT_EQ(trackEnds_, 1);
    EXPECT_EQ(panel_->mode(), TMMDisplay2::DeviceMode::NotReady);
}

TEST_F(TMMDisplay2Test, SoundCaptionShowsTheNameAndThePosition) {
    ASSERT_TRUE(panel_->Play(files_.longSound));
    ASSERT_TRUE(waitForMode(TMMDisplay2::DeviceMode::Playing));
    panel_->TogglePause();
    ASSERT_TRUE(waitForMode(TMMDisplay2::DeviceMode::Paused));
    panel_->Seek(12000);
    ASSERT_TRUE(test::WaitUntil([&] { return panel_->PositionText(false) == QStringLiteral("0:12 / 3:05"); }));

    panel_->UpdatePosition();
    EXPECT_EQ(panel_->shownCaption(), QStringLiteral("Long Sound.wav\n(0m:12s / 3m:05s)"));
    EXPECT_EQ(lastPositionText_, QStringLiteral("0:12 / 3:05"));
    EXPECT_EQ(panel_->mode(), TMMDisplay2::DeviceMode::Paused);
}

TEST_F(TMMDisplay2Test, SkipsGoAFourteenthBackAndASixteenthForwardStayingPaused) {
    ASSERT_TRUE(panel_->Play(files_.longSound));
    ASSERT_TRUE(waitForMode(TMMDisplay2::DeviceMode::Playing));
    panel_->TogglePause();
    ASSERT_TRUE(waitForMode(TMMDisplay2::DeviceMode::Paused));
    panel_->Seek(60000);
    ASSERT_TRUE(test::WaitUntil([&] { return panel_->PositionText(false) == QStringLiteral("1:00 / 3:05"); }));

    panel_->SkipForward();  // 185 s / 16 = 11.56 s
    EXPECT_TRUE(test::WaitUntil([&] { return panel_->PositionText(false) == QStringLiteral("1:11 / 3:05"); }));
    panel_->SkipBack();  // 185 s / 14 = 13.21 s
    EXPECT_TRUE(test::WaitUntil([&] { return panel_->PositionText(false) == QStringLiteral("0:58 / 3:05"); }));
    EXPECT_EQ(panel_->mode(), TMMDisplay2::DeviceMode::Paused);
}

TEST_F(TMMDisplay2Test, UnplayableFilesReportALoadErrorAndThePanelStaysUsable) {
    ScriptedDialogService dialogs;
    DialogService::Override guard(dialogs);
    const QString brokenVideoError = QStringLiteral("Error Loading ") + files_.brokenVideo +
                                     QStringLiteral(":\n\nThis does not appear to be a valid AVI file");
    const QString unknownTypeError = QStringLiteral("Error Loading ") + files_.unknownType +
                                     QStringLiteral(":\n\nWindows is unable to locate a driver for this file type");

    EXPECT_FALSE(panel_->Play(files_.brokenVideo));
    EXPECT_EQ(panel_->shownCaption(), brokenVideoError);
    EXPECT_FALSE(panel_->OpenFile(files_.unknownType, true));
    EXPECT_EQ(loadErrors_, QStringList({brokenVideoError, unknownTypeError}));
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(panel_->mode(), TMMDisplay2::DeviceMode::NotReady);

    ASSERT_TRUE(panel_->Play(files_.sound));
    EXPECT_TRUE(waitForMode(TMMDisplay2::DeviceMode::Playing));
}

TEST_F(TMMDisplay2Test, LoopReplaysTheTrackUntilLoopingEnds) {
    panel_->setLoop(true);
    ASSERT_TRUE(panel_->Play(files_.shortSound));
    // The end of the 1-s track may be met by the position timer, which replays without the
    // status ever leaving "playing": the replay shows as the position going back to the start.
    bool nearTheEnd = false;
    ASSERT_TRUE(test::WaitUntil([&] {
        const qint64 position = panel_->MediaPosition();
        nearTheEnd = nearTheEnd || position >= 700;
        return nearTheEnd && position < 400;
    }));
    EXPECT_EQ(trackEnds_, 0);

    panel_->setLoop(false);
    ASSERT_TRUE(test::WaitUntil([&] { return trackEnds_ > 0; }));
    deliverQueuedEvents();
    EXPECT_EQ(trackEnds_, 1);
}

TEST_F(TMMDisplay2Test, PaintsTheBackgroundThenTheGradient) {
    int backgroundDrawn = 0;
    QObject::connect(panel_.get(), &TMMDisplay2::OnDrawBackground,
                     [&](QPainter*, int width, int height) { backgroundDrawn += width == 800 && height == 600; });
    panel_->setColor(Qt::black);
    panel_->setGradientColor2(QColor(0, 0, 128));
    panel_->setDrawGradient(true);

    const QImage painted = panel_->grab().toImage();
    EXPECT_EQ(backgroundDrawn, 1);
    EXPECT_EQ(painted.pixelColor(400, 0), QColor(Qt::black));
    EXPECT_GT(painted.pixelColor(400, 599).blue(), 120);

    panel_->setGradientColor2(Qt::black);
    EXPECT_EQ(panel_->grab().toImage().pixelColor(400, 599), QColor(Qt::black));
}

}  // namespace
}  // namespace orvia
