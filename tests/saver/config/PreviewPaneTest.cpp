// The preview area of the Files tab, driven through its own controls and the file list of
// the real configuration window: what the view shows, and the playback of a real sound.
#include "saver/config/PreviewPane.h"

#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/config/SourcePage.h"
#include "saver/config/TfrmMain.h"
#include "saver/library/TFileRecord.h"
#include "saver/library/TdmTempDB.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/FilePresenter.h"
#include "saver/run/FileSource.h"
#include "saver/run/ImageView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/settings/SettingsTable.h"
#include "tests/saver/config/ConfigurationRun.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/TestSupport.h"
#include "tools/media/TestMediaMaker.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace orvia {
namespace {

void WritePhoto(const QString& path, const QColor& colour) {
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(colour);
    ASSERT_TRUE(photo.save(path, "JPG")) << path.toStdString();
}

bool IsColour(QRgb pixel, const QColor& colour) {
    constexpr int kJpegTolerance = 40;
    return std::abs(qRed(pixel) - colour.red()) < kJpegTolerance &&
           std::abs(qGreen(pixel) - colour.green()) < kJpegTolerance &&
           std::abs(qBlue(pixel) - colour.blue()) < kJpegTolerance;
}

// Clicks a tick box or radio button on its indicator: its middle may lie beyond its text.
void ClickIndicator(QAbstractButton& box) {
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
}

// Drags the slider's handle with the mouse to the place of `value`.
void DragSlider(QSlider& slider, int value) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    const int span = slider.width() - handle.width();
    const QPoint target(
        QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), value, span) + handle.width() / 2,
        handle.center().y());
    QTest::mousePress(&slider, Qt::LeftButton, {}, handle.center());
    QTest::mouseMove(&slider, (handle.center() + target) / 2);
    QTest::mouseMove(&slider, target);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, target);
}

class PreviewPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::FreshConfigurationStart();
        WriteRegString(kSettingsKey, "DataPath", test::freshFolder(QStringLiteral("data")));
        WriteRegString(kSettingsKey, "Mode", "3");
        WriteRegString(kSettingsKey, "SoundOn", "TRUE");
        folder = test::freshFolder(QStringLiteral("preview"));
        WriteRegString(kSettingsKey, "LastDir", folder);
    }

    // Opens the configuration window on the folder, in the order of a configuration run.
    void open() {
        run.emplace();
        run->window.show();
    }

    using Run = test::ConfigurationRun;

    SourcePage& page() { return *run->window.findChild<SourcePage*>(); }
    PreviewPane& pane() { return page().previewPane(); }
    FileSource& source() { return *run->window.engine().fileSource(); }
    TMMDisplay2* panel() { return run->window.engine().filePresenter().mediaPanel(); }

    // Clicks the file's row in the file list, as the user does.
    void clickFile(const QString& name) {
        TFileRecord record;
        for (int row = 0; row < source().GridControl().RowCount(); ++row) {
            if (source().records().SetFileRecordByNode(record, row) && record.Filename == name) {
                QTableView& grid = page().grdFiles();
                QModelIndex cell;
                for (int column = 0; column < grid.model()->columnCount() && !cell.isValid(); ++column) {
                    if (!grid.isColumnHidden(column) && grid.columnWidth(column) > 0) {
                        cell = grid.model()->index(row, column);
                    }
                }
                grid.scrollTo(cell);
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
                return;
            }
        }
        FAIL() << "not listed: " << name.toStdString();
    }

    QRgb previewMiddle() {
        const QImage shown = pane().iePreview().grab().toImage();
        return shown.pixel(shown.rect().center());
    }

    bool mediaControlsShown() {
        return pane().btnPlay().isVisible() && pane().btnStop().isVisible() && pane().trkPosition().isVisible();
    }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    QString folder;
    std::optional<Run> run;
};

TEST_F(PreviewPaneTest, WithPreviewOffAPictureIsShownOnlyOnRequest) {
    WriteRegString(kSettingsKey, "ShowPreview", "0");
    ASSERT_NO_FATAL_FAILURE(WritePhoto(folder + "/blue.jpg", Qt::blue));
    ASSERT_NO_FATAL_FAILURE(WritePhoto(folder + "/red.jpg", Qt::red));
    ASSERT_TRUE(tools::TestMediaMaker::writeSilentWav(folder + "/tone.wav", 1000));
    open();
    EXPECT_FALSE(pane().chkPreview().isChecked());
    EXPECT_FALSE(IsColour(previewMiddle(), Qt::blue)) << "the first file was shown with the preview off";

    ASSERT_NO_FATAL_FAILURE(clickFile("red.jpg"));
    EXPECT_EQ(source().currentFile().Filename, "red.jpg");
    EXPECT_FALSE(IsColour(previewMiddle(), Qt::red));
    ASSERT_TRUE(pane().btnShowFile().isEnabled());
    QTest::mouseClick(&pane().btnShowFile(), Qt::LeftButton);
    EXPECT_TRUE(IsColour(previewMiddle(), Qt::red)) << std::hex << previewMiddle();

    // Only pictures are shown on request; a sound waits for the preview or a double click.
    ASSERT_NO_FATAL_FAILURE(clickFile("tone.wav"));
    EXPECT_FALSE(pane().btnShowFile().isEnabled());
    EXPECT_FALSE(mediaControlsShown());

    // Ticked, the preview shows the selected file at once and no longer offers to.
    ClickIndicator(pane().chkPreview());
    EXPECT_TRUE(run->window.settings().ShowPreview);
    ASSERT_NO_FATAL_FAILURE(clickFile("blue.jpg"));
    EXPECT_TRUE(IsColour(previewMiddle(), Qt::blue)) << std::hex << previewMiddle();
    EXPECT_FALSE(pane().btnShowFile().isEnabled());

    // Unticked, the view empties until a file is asked for.
    ClickIndicator(pane().chkPreview());
    EXPECT_FALSE(run->window.settings().ShowPreview);
    EXPECT_FALSE(IsColour(previewMiddle(), Qt::blue));
    EXPECT_TRUE(pane().btnShowFile().isEnabled());
}

// A sound or video long enough that playing alone never reaches the place the slider is dragged to.
struct PlaybackCase {
    const char* fileName;
    bool video;
};

void PrintTo(const PlaybackCase& playback, std::ostream* out) {
    *out << playback.fileName;
}

class PreviewPanePlayback : public PreviewPaneTest, public ::testing::WithParamInterface<PlaybackCase> {
protected:
    static constexpr int kSeconds = 40;

    bool writeMedia(const QString& path) {
        return GetParam().video ? tools::TestMediaMaker::writeVideo(path, QSize(160, 120), kSeconds)
                                : tools::TestMediaMaker::writeSilentWav(path, kSeconds * 1000);
    }
};

TEST_P(PreviewPanePlayback, ControlsAppearTheSliderFollowsAndMovesThePlaybackAndStopStopsIt) {
    const test::ScopedSoundServer server;
    if (!server.started) {
        GTEST_SKIP() << "no PulseAudio server could be started for the player";
    }
    const QString media = QString::fromLatin1(GetParam().fileName);
    WriteRegString(kSettingsKey, "VideoOn", "TRUE");
    ASSERT_NO_FATAL_FAILURE(WritePhoto(folder + "/a.jpg", Qt::red));
    if (!writeMedia(folder + "/" + media)) {
        GTEST_SKIP() << "the test media could not be made (GStreamer's gst-launch-1.0 is needed for videos)";
    }
    open();
    EXPECT_TRUE(IsColour(previewMiddle(), Qt::red));
    EXPECT_FALSE(mediaControlsShown()) << "the playback controls stand under a picture";

    ASSERT_NO_FATAL_FAILURE(clickFile(media));
    ASSERT_NE(panel(), nullptr);
    ASSERT_TRUE(test::WaitUntil([&] { return panel()->mode() == TMMDisplay2::DeviceMode::Playing; }));
    EXPECT_TRUE(mediaControlsShown());
    QSlider& slider = pane().trkPosition();
    EXPECT_TRUE(test::WaitUntil([&] { return slider.value() > 0; })) << "the slider does not follow the playback";

    DragSlider(slider, 75);
    const qint64 length = panel()->MediaLength();
    EXPECT_TRUE(test::WaitUntil([&] { return panel()->MediaPosition() >= length * 6 / 10; }))
        << panel()->MediaPosition() << " of " << length;
    EXPECT_TRUE(test::WaitUntil([&] { return slider.value() >= 60; })) << slider.value();

    QTest::mouseClick(&pane().btnStop(), Qt::LeftButton);
    // The player's notification of the stop comes queued.
    ASSERT_TRUE(test::WaitUntil([&] { return !pane().btnStop().isEnabled(); }));
    EXPECT_NE(panel()->mode(), TMMDisplay2::DeviceMode::Playing);
    EXPECT_EQ(slider.value(), 0);
    EXPECT_TRUE(mediaControlsShown()) << "a stopped file can be played again";

    QTest::mouseClick(&pane().btnPlay(), Qt::LeftButton);
    EXPECT_TRUE(test::WaitUntil([&] { return panel()->mode() == TMMDisplay2::DeviceMode::Playing; }));

    // The empty favorites list leaves no file current: the playback stops with it.
    ClickIndicator(page().rdbFavorites());
    ASSERT_EQ(source().GridControl().RowCount(), 0);
    EXPECT_TRUE(test::WaitUntil([&] { return panel()->mode() != TMMDisplay2::DeviceMode::Playing; }));
    EXPECT_FALSE(mediaControlsShown());
    ClickIndicator(page().rdbFolder());

    ASSERT_NO_FATAL_FAILURE(clickFile("a.jpg"));
    EXPECT_FALSE(mediaControlsShown());
    EXPECT_NE(panel()->mode(), TMMDisplay2::DeviceMode::Playing);
}

INSTANTIATE_TEST_SUITE_P(SoundAndVideo, PreviewPanePlayback,
                         ::testing::Values(PlaybackCase{"tone.wav", false}, PlaybackCase{"clip.avi", true}),
                         [](const auto& testCase) { return std::string(testCase.param.video ? "Video" : "Sound"); });

TEST_F(PreviewPaneTest, TheBoxChangesTheStoredPreviewSettingThatOkSaves) {
    ASSERT_NO_FATAL_FAILURE(WritePhoto(folder + "/a.jpg", Qt::red));
    open();
    ASSERT_TRUE(pane().chkPreview().isChecked()) << "the preview is on at first";
    ClickIndicator(pane().chkPreview());
    QTest::mouseClick(run->window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    EXPECT_FALSE(run->window.isVisible());
    EXPECT_EQ(ReadRegString(kSettingsKey, "ShowPreview"), "0");
}

TEST_F(PreviewPaneTest, TheGaugeShowsTheShareDoneAndTheViewerButtonIsOffered) {
    open();
    QProgressBar& gauge = pane().gauge();
    EXPECT_FALSE(gauge.isVisible());
    run->window.showprogress(true, false, "Reading", 8, 2);
    EXPECT_TRUE(gauge.isVisible());
    EXPECT_EQ(gauge.value(), 25);
    run->window.showprogress(true, false, "Reading", 8, 9);
    EXPECT_EQ(gauge.maximum(), 0) << "a count beyond the total tells no share: the gauge only shows activity";
    run->window.showprogress(false, false, QString(), 0, 0);
    EXPECT_FALSE(gauge.isVisible());

    EXPECT_TRUE(pane().btnNewWindow().isEnabled());
    EXPECT_EQ(pane().btnNewWindow().toolTip(), "Display the selected file in a new window");
}

}  // namespace
}  // namespace orvia
