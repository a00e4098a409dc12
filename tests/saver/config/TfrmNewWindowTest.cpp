// The file viewer windows, opened as the user opens them: from the preview's "Display the
// selected file in a new window" button of the real configuration window, each showing its
// own file through the file display the preview uses.
#include "saver/config/TfrmNewWindow.h"

#include "common/RegistryRoutines.h"
#include "platform/ScriptedDialogService.h"
#include "saver/config/PreviewPane.h"
#include "saver/config/SourcePage.h"
#include "saver/config/TfrmNewWindowCommands.h"
#include "saver/config/TfrmNewWindowList.h"
#include "saver/config/TfrmNewWindowSize.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/library/TKFileDisplayController.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/FilePresenter.h"
#include "saver/run/ImageView.h"
#include "saver/settings/SettingsTable.h"
#include "tests/saver/config/ConfigurationRun.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/TestSupport.h"
#include "tools/media/TestMediaMaker.h"

#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <optional>

namespace orvia {
namespace {

// ---- The rules of the toolbar and of the shared size ----

struct CommandsCase {
    // Label that PrintTo shows and from which the test-name lambda builds the case name.
    const char* what;
    TMediaKind kind;
    // Same source modes as the "Mode" setting: 3 lists a folder, and 4 uses the favorites list,
    // for which the bookmark is expected off.
    int sourceMode;
    // Braced in the table in the order zoom, wrap, media, bookmark, matching the four fields
    // compared below.
    TfrmNewWindowCommands expected;
};

// Gives gtest the row's label instead of a byte dump when it prints a failing parameter.
void PrintTo(const CommandsCase& row, std::ostream* out) {
    *out << row.what;
}

class TfrmNewWindowCommandsTest : public ::testing::TestWithParam<CommandsCase> {};

TEST_P(TfrmNewWindowCommandsTest, TheFileKindAndSourceDecideTheToolbar) {
    // TfrmNewWindowCommands::of is a pure function of kind and source mode, so no window is needed
    // to check the toolbar's rules.
    const TfrmNewWindowCommands got = TfrmNewWindowCommands::of(GetParam().kind, GetParam().sourceMode);
    const TfrmNewWindowCommands& expected = GetParam().expected;
    EXPECT_EQ(got.zoom, expected.zoom);
    EXPECT_EQ(got.wrap, expected.wrap);
    EXPECT_EQ(got.media, expected.media);
    EXPECT_EQ(got.bookmark, expected.bookmark);
}

// Picture and video both zoom, and only text wraps. Sound and video both get the media controls.
// Every kind keeps the bookmark except with the favorites list as source.
INSTANTIATE_TEST_SUITE_P(Kinds, TfrmNewWindowCommandsTest,
                         ::testing::Values(CommandsCase{"picture", mkImage, 3, {true, false, false, true}},
                                           CommandsCase{"text", mkText, 3, {false, true, false, true}},
                                           CommandsCase{"sound", mkSound, 3, {false, false, true, true}},
                                           CommandsCase{"video", mkVideo, 3, {true, false, true, true}},
                                           CommandsCase{"document", mkCommonWindows, 3, {false, false, false, true}},
                                           CommandsCase{
                                               "picture of a favorites list", mkImage, 4, {true, false, false, false}}),
                         [](const auto& row) {
                             // Test names may not contain spaces, so "picture of a favorites list"
                             // becomes "pictureofafavoriteslist".
                             std::string name = row.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

// One TfrmNewWindowSize is fed a series of closing sizes, and each row states what the next window
// would get. A side of 100 or less gives no size at all rather than keeping the last good one. So
// after 101 x 101 is kept, 100 x 600 yields std::nullopt.
TEST(TfrmNewWindowSizeTest, TheNextWindowTakesTheLastClosedSizeUnlessASideIsTooSmall) {
    TfrmNewWindowSize size;
    EXPECT_EQ(size.sizeToApply(), QSize(600, 520)) << "the first window of a run";
    // The optional is empty where the closed size is rejected, because the 100 x 600, 600 x 100
    // and 0 x 0 rows each have a side no larger than 100.
    const std::pair<QSize, std::optional<QSize>> rows[] = {
        {{800, 600}, QSize(800, 600)}, {{101, 101}, QSize(101, 101)}, {{100, 600}, std::nullopt},
        {{600, 100}, std::nullopt},    {{0, 0}, std::nullopt},
    };
    for (const auto& [closedAt, applied] : rows) {
        size.windowClosedAt(closedAt);
        EXPECT_EQ(size.sizeToApply(), applied) << closedAt.width() << " x " << closedAt.height();
    }
}

// ---- Viewer windows opened from the configuration window ----

void WritePicture(const QString& path, const QSize& size, const QColor& colour) {
    // RGB32 has no alpha, so the colour fill is saved as an opaque JPEG.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    // An ASSERT inside a void helper only ends this helper, so every caller wraps it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(picture.save(path, "JPG")) << path.toStdString();
}

bool IsColour(QRgb pixel, const QColor& colour) {
    // JPEG compression shifts flat colours slightly, so each channel only has to lie within 39 of
    // the wanted value. For example, (250, 10, 5) still counts as red.
    constexpr int kJpegTolerance = 40;
    return std::abs(qRed(pixel) - colour.red()) < kJpegTolerance &&
           std::abs(qGreen(pixel) - colour.green()) < kJpegTolerance &&
           std::abs(qBlue(pixel) - colour.blue()) < kJpegTolerance;
}

// Counts matching pixels over the whole grabbed image. The tests compare these counts to see how
// large the picture was drawn at each zoom step.
int PixelsOf(const QImage& shown, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            count += IsColour(shown.pixel(x, y), colour) ? 1 : 0;
        }
    }
    return count;
}

class TfrmNewWindowTest : public ::testing::Test {
protected:
    // Each test starts from fresh settings. The data folder holds the saved favorites list, "Mode"
    // 3 makes the folder in "LastDir" the source, and that folder is where the tests write the
    // files they select.
    void SetUp() override {
        test::FreshConfigurationStart();
        dataFolder = test::freshFolder(QStringLiteral("data"));
        WriteRegString(kSettingsKey, "DataPath", dataFolder);
        WriteRegString(kSettingsKey, "Mode", "3");
        // Turns on sound, video and text so that files of those kinds are handled by the preview
        // and the viewers.
        WriteRegString(kSettingsKey, "SoundOn", "TRUE");
        WriteRegString(kSettingsKey, "VideoOn", "TRUE");
        WriteRegString(kSettingsKey, "TextOn", "TRUE");
        folder = test::freshFolder(QStringLiteral("viewer"));
        WriteRegString(kSettingsKey, "LastDir", folder);
    }

    void open() {
        // emplace builds a fresh configuration run. A test that calls reset first can reopen the
        // window with other settings.
        run.emplace();
        run->window.show();
    }

    PreviewPane& pane() { return run->window.findChild<SourcePage*>()->previewPane(); }
    // The viewer list is owned by the preview pane, and it also keeps the size shared by all
    // viewers.
    TfrmNewWindowList& viewers() { return *pane().newWindows(); }

    // Makes the file current as a click in the file list does.
    void select(const QString& name) {
        TFileRecord record;
        // Walks the grid rows, letting the records fill in the file record for each row, until the
        // wanted name is found.
        TKFileDisplayController& grid = run->source().GridControl();
        for (int row = 0; row < grid.RowCount(); ++row) {
            if (run->source().records().SetFileRecordByNode(record, row) && record.Filename == name) {
                grid.GotoIndex(row);
                // Loads the row that GotoIndex made current, as a click in the list would, so the
                // preview and the new-window button follow it.
                run->window.LoadFile(QString(), 1);
                return;
            }
        }
        // FAIL() only leaves this helper, so callers use ASSERT_NO_FATAL_FAILURE to stop the test.
        FAIL() << "not listed: " << name.toStdString();
    }

    // Clicks "Display the selected file in a new window" and waits until the viewer started.
    TfrmNewWindow* openViewer() {
        // The click may open a new window or only raise an existing one. The lists before and
        // after the click are compared to find which happened.
        const QList<TfrmNewWindow*> before = viewers().windows();
        QTest::mouseClick(&pane().btnNewWindow(), Qt::LeftButton);
        const QList<TfrmNewWindow*> after = viewers().windows();
        // Stays nullptr when no new window appeared, for example when the selected file already
        // has a viewer.
        TfrmNewWindow* opened = nullptr;
        for (TfrmNewWindow* window : after) {
            if (!before.contains(window)) {
                opened = window;
            }
        }
        // A viewer reads its file after it appears, so the checks that follow wait until
        // creating() turns false.
        if (opened && !test::WaitUntil([&] { return !opened->creating(); })) {
            ADD_FAILURE() << "the viewer did not start";
        }
        return opened;
    }

    // Closed viewers are removed with deferred deletion. Delivering those events now frees them,
    // so a QPointer to them reads as null at once.
    static void freeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static QToolButton& button(TfrmNewWindow& viewer, const char* name) {
        return *viewer.findChild<QToolButton*>(QString::fromLatin1(name));
    }

    // Grabs the image widget as it is drawn and samples its centre pixel. Small pictures are drawn
    // centred, so the centre lies on the picture.
    static QRgb middleOf(TfrmNewWindow& viewer) {
        const QImage shown = viewer.ieNewImage().grab().toImage();
        return shown.pixel(shown.rect().center());
    }

    ScriptedDialogService dialogs;
    // Declared after dialogs, so every dialog and beep during the test goes to the scripted
    // service. The members are destroyed in reverse order, so run goes first and its teardown
    // dialogs are still caught.
    DialogService::Override guard{dialogs};
    QString dataFolder;
    QString folder;
    // An optional so that one test can end the configuration run and start another within the same
    // fixture.
    std::optional<test::ConfigurationRun> run;
};

TEST_F(TfrmNewWindowTest, TwoViewersShowTheirOwnFilesAndTheNextOpensAtTheSizeTheLastClosedWith) {
    ASSERT_NO_FATAL_FAILURE(WritePicture(folder + "/red.jpg", {64, 48}, Qt::red));
    const QByteArray notes = "Shopping list\nbread\nmilk\n";
    test::writeFile(folder + "/notes.txt", notes);
    open();
    ASSERT_TRUE(pane().btnNewWindow().isEnabled());

    ASSERT_NO_FATAL_FAILURE(select("red.jpg"));
    QPointer<TfrmNewWindow> picture = openViewer();
    ASSERT_TRUE(picture);
    // 600 x 520 is what TfrmNewWindowSize gives before any viewer has closed.
    EXPECT_EQ(picture->size(), QSize(600, 520)) << "the first viewer of a run";
    EXPECT_EQ(picture->windowTitle(), "Orvia - red.jpg");
    EXPECT_EQ(picture->parentWidget(), nullptr) << "a viewer is a window of its own";
    EXPECT_TRUE(IsColour(middleOf(*picture), Qt::red)) << std::hex << middleOf(*picture);
    EXPECT_TRUE(button(*picture, "btnzoomin").isEnabled());
    EXPECT_FALSE(button(*picture, "btnplay").isEnabled());
    EXPECT_FALSE(button(*picture, "btnWrap").isEnabled());
    EXPECT_FALSE(picture->trkmm().isVisible()) << "a picture has no playing position";

    ASSERT_NO_FATAL_FAILURE(select("notes.txt"));
    QPointer<TfrmNewWindow> text = openViewer();
    ASSERT_TRUE(text);
    ASSERT_NE(text->RTFPanel(), nullptr);
    EXPECT_TRUE(text->RTFPanel()->isVisible());
    // The RTF panel is a QTextEdit for text files. Trimming allows the viewer to drop or add
    // trailing newlines.
    EXPECT_EQ(static_cast<QTextEdit*>(text->RTFPanel())->toPlainText().trimmed(), QString::fromLatin1(notes).trimmed());
    EXPECT_TRUE(button(*text, "btnWrap").isEnabled());
    EXPECT_FALSE(button(*text, "btnzoomin").isEnabled());
    EXPECT_FALSE(button(*text, "btnplay").isEnabled());
    // The second viewer must not take over the image display of the first, even though both are
    // driven by the same display code.
    EXPECT_TRUE(IsColour(middleOf(*picture), Qt::red)) << "the first viewer lost its picture to the second";
    EXPECT_EQ(viewers().windows().size(), 2);

    // The same file again brings its viewer to the front instead of opening another.
    QTest::mouseClick(&pane().btnNewWindow(), Qt::LeftButton);
    EXPECT_EQ(viewers().windows().size(), 2);

    // The size is changed before closing, so that closing records 800 x 600 as the shared size.
    picture->resize(800, 600);
    picture->activateWindow();
    // Ctrl+F4 only reaches the window that has focus, so the test waits until the viewer is really
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(picture));
    QTest::keyClick(picture, Qt::Key_F4, Qt::ControlModifier);
    freeClosedWindows();
    EXPECT_FALSE(picture) << "a closed viewer is freed";
    EXPECT_EQ(viewers().windows().size(), 1);

    ASSERT_NO_FATAL_FAILURE(select("red.jpg"));
    QPointer<TfrmNewWindow> again = openViewer();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), QSize(800, 600)) << "the size the last viewer closed with";
    // The message after << is only built when the check fails, that is, when a message exists, so
    // first() is never called on an empty list.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().first().text.toStdString();
}

TEST_F(TfrmNewWindowTest, ZoomStepsFromTheToolbarAndTheKeypadChangeWhatIsDrawn) {
    const QColor orange(255, 140, 0);
    ASSERT_NO_FATAL_FAILURE(WritePicture(folder + "/orange.jpg", {120, 90}, orange));
    open();
    ASSERT_NO_FATAL_FAILURE(select("orange.jpg"));
    QPointer<TfrmNewWindow> viewer = openViewer();
    ASSERT_TRUE(viewer);
    const auto drawn = [&] { return PixelsOf(viewer->ieNewImage().grab().toImage(), orange); };
    const int actualSize = drawn();
    // A 120 x 90 picture covers 10800 pixels. The margin of 400 pixels allows for JPEG edges that
    // fall outside the colour tolerance.
    EXPECT_NEAR(actualSize, 120 * 90, 400) << "a small picture is shown at its size";
    EXPECT_EQ(viewer->lblZoom().text(), "Zoom: 100%");

    QTest::mouseClick(&button(*viewer, "btnzoomin"), Qt::LeftButton);
    const int zoomedIn = drawn();
    // One zoom step must enlarge the drawn area by more than half, to over 16200 pixels for the
    // 10800 pixels at 100%.
    EXPECT_GT(zoomedIn, actualSize * 3 / 2);
    EXPECT_NE(viewer->lblZoom().text(), "Zoom: 100%");

    // Only the key release is sent, so the viewer must act on releasing the keypad keys.
    QTest::keyRelease(viewer, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_GT(drawn(), zoomedIn) << "the keypad's plus zooms in too";
    QTest::keyRelease(viewer, Qt::Key_Minus, Qt::KeypadModifier);
    // Zoom in, keypad plus, keypad minus and zoom out are four single steps that cancel, so the
    // picture must be back at 100%.
    QTest::mouseClick(&button(*viewer, "btnzoomout"), Qt::LeftButton);
    EXPECT_NEAR(drawn(), actualSize, 400);
    EXPECT_EQ(viewer->lblZoom().text(), "Zoom: 100%");
    QTest::mouseClick(&button(*viewer, "btnzoomout"), Qt::LeftButton);
    // One step below 100% must shrink the area to under two thirds, that is, under 7200 pixels.
    EXPECT_LT(drawn(), actualSize * 2 / 3);
}

TEST_F(TfrmNewWindowTest, WrapTextLaysTheLongLinesOutToTheWidthOrNot) {
    QByteArray line;
    // One line of 200 words, with no line break, is far wider than the viewer, so wrapping makes a
    // visible difference.
    for (int word = 0; word < 200; ++word) {
        line += "word" + QByteArray::number(word) + ' ';
    }
    test::writeFile(folder + "/long.txt", line + "\nshort\n");
    open();
    ASSERT_NO_FATAL_FAILURE(select("long.txt"));
    QPointer<TfrmNewWindow> viewer = openViewer();
    ASSERT_TRUE(viewer);
    auto* box = static_cast<QTextEdit*>(viewer->RTFPanel());
    ASSERT_NE(box, nullptr);
    // The width of the document as laid out: the viewport width while wrapping, and the longest
    // line when not wrapping.
    const auto laidOutWidth = [box] { return box->document()->documentLayout()->documentSize().width(); };
    const int width = box->viewport()->width();
    QToolButton& wrap = button(*viewer, "btnWrap");
    ASSERT_TRUE(wrap.isChecked()) << "text wraps at first, as in the preview";
    EXPECT_LE(laidOutWidth(), width);
    // A maximum of 0 means that nothing can be scrolled sideways.
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);

    QTest::mouseClick(&wrap, Qt::LeftButton);
    EXPECT_GT(laidOutWidth(), width * 3) << "the long line runs on in one line";
    EXPECT_GT(box->horizontalScrollBar()->maximum(), 0);

    QTest::mouseClick(&wrap, Qt::LeftButton);
    EXPECT_LE(laidOutWidth(), width);
}

TEST_F(TfrmNewWindowTest, TheBookmarkAddsTheFileOnceToTheFavoritesListThatIsSaved) {
    ASSERT_NO_FATAL_FAILURE(WritePicture(folder + "/red.jpg", {64, 48}, Qt::red));
    open();
    ASSERT_NO_FATAL_FAILURE(select("red.jpg"));
    QPointer<TfrmNewWindow> viewer = openViewer();
    ASSERT_TRUE(viewer);
    QToolButton& bookmark = button(*viewer, "BtnBookmark");
    ASSERT_TRUE(bookmark.isVisible()) << "the folder is the source";
    QTest::mouseClick(&bookmark, Qt::LeftButton);
    // The first bookmark adds the file, so no beep is heard.
    EXPECT_EQ(dialogs.beeps(), 0);
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    // Ctrl+B is the bookmark's shortcut and needs the viewer active. A second add of the same file
    // only beeps.
    QTest::keyClick(viewer, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(dialogs.beeps(), 1) << "a file already in the list only beeps";

    // OK applies and closes the configuration window, which closes its viewers and saves the
    // favorites list into the data folder.
    QTest::mouseClick(run->window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    ASSERT_FALSE(run->window.isVisible());
    freeClosedWindows();
    EXPECT_FALSE(viewer) << "the viewers close with the configuration window";
    const QString saved = QString::fromUtf8(test::readFile(dataFolder + "/Default.fvt"));
    // The file name appears exactly once in the saved list, although bookmark was pressed twice.
    EXPECT_EQ(saved.count("red.jpg"), 1) << saved.toStdString();

    // With the favorites list as the source, its files are in the list already.
    run.reset();
    // The startup and run flags are process-wide. They are set back to their defaults so that the
    // second run starts like a new program start.
    StartupFlags::Process() = StartupFlags{};
    RunFlags::Process() = RunFlags{};
    WriteRegString(kSettingsKey, "Mode", "4");
    open();
    ASSERT_NO_FATAL_FAILURE(select("red.jpg"));
    viewer = openViewer();
    ASSERT_TRUE(viewer);
    EXPECT_FALSE(button(*viewer, "BtnBookmark").isVisible());
    QTest::keyClick(viewer, Qt::Key_B, Qt::ControlModifier);
    // The count stays at the one beep from before: with the favorites list as source, Ctrl+B makes
    // no further beep.
    EXPECT_EQ(dialogs.beeps(), 1);
}

// A file that went, or that cannot be read, when its viewer opens: the viewer says so and
// closes; the viewers already open and the shared size stay as they were.
struct BrokenFileCase {
    const char* what;
    // True removes the file, while false overwrites it with bytes that cannot be read as a
    // picture.
    bool deleted;
};

class TfrmNewWindowBrokenFile : public TfrmNewWindowTest, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(TfrmNewWindowBrokenFile, GivesAMessageClosesAndLosesNothing) {
    ASSERT_NO_FATAL_FAILURE(WritePicture(folder + "/red.jpg", {64, 48}, Qt::red));
    ASSERT_NO_FATAL_FAILURE(WritePicture(folder + "/broken.jpg", {64, 48}, Qt::blue));
    open();
    ASSERT_NO_FATAL_FAILURE(select("red.jpg"));
    QPointer<TfrmNewWindow> good = openViewer();
    ASSERT_TRUE(good);
    // The file is selected while it is still intact, and only then damaged, so it is listed and
    // current when its viewer opens.
    ASSERT_NO_FATAL_FAILURE(select("broken.jpg"));
    if (GetParam().deleted) {
        ASSERT_TRUE(QFile::remove(folder + "/broken.jpg"));
    } else {
        test::writeFile(folder + "/broken.jpg", QByteArray("\xFF\xD8\xFF\xE0 not really a picture", 26));
    }
    // Drops the earlier messages, so the count below holds only the message from this open.
    dialogs.clear();

    QPointer<TfrmNewWindow> broken = openViewer();
    // The viewer reports the error and then closes itself. The QPointer turns null once it is
    // freed.
    ASSERT_TRUE(test::WaitUntil([&] { return !broken; })) << "the viewer of a broken file stays open";
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().icon, MessageIcon::Warning);
    EXPECT_TRUE(dialogs.messages().first().text.startsWith("Error loading file into new window."));
    EXPECT_TRUE(dialogs.messages().first().text.contains(folder + "/broken.jpg"));
    ASSERT_TRUE(good);
    EXPECT_TRUE(IsColour(middleOf(*good), Qt::red));
    // The failing viewer must not leave its size behind as the size shared by the next viewer.
    EXPECT_EQ(viewers().sharedSize().remembered(), QSize(600, 520));
    // The selection in the configuration window stays on the broken file.
    EXPECT_EQ(run->source().currentFile().Filename, "broken.jpg");
}

INSTANTIATE_TEST_SUITE_P(DeletedOrCorrupt, TfrmNewWindowBrokenFile,
                         ::testing::Values(BrokenFileCase{"Deleted", true}, BrokenFileCase{"Corrupt", false}),
                         [](const auto& row) { return std::string(row.param.what); });

TEST_F(TfrmNewWindowTest, ClosingWhileTheFileIsReadIsRefusedWithABeep) {
    // A 1600 x 1200 picture takes long enough to read that progress is reported while the viewer
    // is loading.
    ASSERT_NO_FATAL_FAILURE(WritePicture(folder + "/large.jpg", {1600, 1200}, Qt::green));
    open();
    ASSERT_NO_FATAL_FAILURE(select("large.jpg"));
    int refusedCloses = 0;
    QString captionWhileRead;
    TIEFunctions& images = run->window.engine().IEFunc();
    // Runs on every progress report and tries to close each visible viewer that is loading. Every
    // refused close beeps, so the difference in beeps counts the refusals.
    images.OnProgress = [&](int) {
        for (TfrmNewWindow* viewer : viewers().windows()) {
            if (viewer->loading() && viewer->isVisible()) {
                captionWhileRead = viewer->windowTitle();
                const int beeps = dialogs.beeps();
                viewer->close();
                refusedCloses += dialogs.beeps() - beeps;
            }
        }
    };
    QPointer<TfrmNewWindow> viewer = openViewer();
    // The engine outlives this test's locals, so the callback that refers to them is removed as
    // soon as the viewer has opened.
    images.OnProgress = nullptr;
    ASSERT_TRUE(viewer);
    freeClosedWindows();
    // Freeing deferred deletions would have cleared the pointer if a close had gone through during
    // loading.
    EXPECT_TRUE(viewer) << "closed while its file was read";
    EXPECT_GE(refusedCloses, 1) << "the picture reported no progress to close during";
    // While loading, the caption reads "Loading: ...". Once the file is shown, it changes to the
    // file name.
    EXPECT_TRUE(captionWhileRead.startsWith("Loading: ")) << captionWhileRead.toStdString();
    EXPECT_EQ(viewer->windowTitle(), "Orvia - large.jpg");
    EXPECT_TRUE(IsColour(middleOf(*viewer), Qt::green));
    EXPECT_TRUE(viewer->close()) << "once the file is shown the window closes";
}

TEST_F(TfrmNewWindowTest, AnAnimatedGifAnimatesInItsViewer) {
    const QString gif = QStringLiteral(ORVIA_PROGRAM_DIR "/Samples/Bouncing Ball.gif");
    ASSERT_TRUE(QFile::copy(gif, folder + "/ball.gif"));
    open();
    ASSERT_NO_FATAL_FAILURE(select("ball.gif"));
    QPointer<TfrmNewWindow> viewer = openViewer();
    ASSERT_TRUE(viewer);
    const QImage first = viewer->ieNewImage().grab().toImage();
    // Any change between grabs taken up to 3000 ms apart proves that frames advance in the viewer.
    EXPECT_TRUE(test::WaitUntil([&] { return viewer->ieNewImage().grab().toImage() != first; }, 3000))
        << "the animation does not move";
}

// A sound or video in a viewer: it plays in the viewer's own panel, which the preview gives
// the file up to, and the toolbar's controls drive it and follow it.
struct PlaybackCase {
    const char* fileName;
    bool video;
};

void PrintTo(const PlaybackCase& playback, std::ostream* out) {
    *out << playback.fileName;
}

class TfrmNewWindowPlayback : public TfrmNewWindowTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(TfrmNewWindowPlayback, PlaysWithTheMultimediaControls) {
    // The player needs a sound server. A private one is started for the length of the test, and
    // the test is skipped without it.
    const test::ScopedSoundServer server;
    if (!server.started) {
        GTEST_SKIP() << "no PulseAudio server could be started for the player";
    }
    const QString media = QString::fromLatin1(GetParam().fileName);
    // A video of 160 x 120 or a silent WAV is made at run time, so that no media files have to
    // ship with the tests.
    const bool made = GetParam().video ? tools::TestMediaMaker::writeVideo(folder + "/" + media, QSize(160, 120), 30)
                                       : tools::TestMediaMaker::writeSilentWav(folder + "/" + media, 30000);
    if (!made) {
        GTEST_SKIP() << "the test media could not be made (GStreamer's gst-launch-1.0 is needed for videos)";
    }
    open();
    ASSERT_NO_FATAL_FAILURE(select(media));
    TMMDisplay2* preview = run->window.engine().filePresenter().mediaPanel();
    ASSERT_NE(preview, nullptr);
    // The preview has to be playing first, so that the handover of the file to the viewer can be
    // seen.
    ASSERT_TRUE(test::WaitUntil([&] { return preview->mode() == TMMDisplay2::DeviceMode::Playing; }));

    QPointer<TfrmNewWindow> viewer = openViewer();
    ASSERT_TRUE(viewer);
    TMMDisplay2* panel = viewer->MMPanel();
    ASSERT_NE(panel, nullptr);
    // The viewer plays in its own panel, not in the preview's.
    ASSERT_NE(panel, preview);
    EXPECT_NE(preview->mode(), TMMDisplay2::DeviceMode::Playing) << "the preview gives the file up";
    ASSERT_TRUE(test::WaitUntil([&] { return panel->mode() == TMMDisplay2::DeviceMode::Playing; }));
    EXPECT_TRUE(button(*viewer, "btnplay").isChecked());
    EXPECT_TRUE(viewer->trkmm().isVisible());
    // Only a video can be zoomed. For a sound, the zoom buttons stay disabled.
    EXPECT_EQ(button(*viewer, "btnzoomin").isEnabled(), GetParam().video);
    EXPECT_TRUE(test::WaitUntil([&] { return viewer->trkmm().value() > 0; })) << "the position bar stands still";
    // The position bar spans the whole media length, so a value of the bar is a media position.
    EXPECT_EQ(viewer->trkmm().maximum(), int(panel->MediaLength()));
    if (GetParam().video) {
        const QRect shown = panel->DisplayRect();
        QTest::mouseClick(&button(*viewer, "btnzoomin"), Qt::LeftButton);
        // Zooming in has to enlarge the rectangle the video is drawn in, and the label shows the
        // zoom that the panel actually applied.
        EXPECT_GT(panel->DisplayRect().width(), shown.width()) << "zooming in leaves the video as it was";
        EXPECT_EQ(viewer->lblZoom().text(), QStringLiteral("Zoom: %1%").arg(panel->EffectiveZoom()));
    }

    QTest::mouseClick(&button(*viewer, "btnpause"), Qt::LeftButton);
    // The pause button is checked once the panel reports its new mode, so the test waits for it.
    ASSERT_TRUE(test::WaitUntil([&] { return button(*viewer, "btnpause").isChecked(); }));
    EXPECT_EQ(panel->mode(), TMMDisplay2::DeviceMode::Paused);
    EXPECT_FALSE(button(*viewer, "btnplay").isChecked());

    // Seeks to three quarters, then waits for the position to reach at least six tenths. For a
    // length of 1000, 750 is set and 600 is enough, which leaves room for inexact seeking.
    viewer->trkmm().setValue(int(panel->MediaLength() * 3 / 4));
    EXPECT_TRUE(test::WaitUntil([&] { return panel->MediaPosition() >= panel->MediaLength() * 6 / 10; }))
        << "moving the position bar does not move the playback";

    QTest::mouseClick(&button(*viewer, "btnplay"), Qt::LeftButton);
    ASSERT_TRUE(test::WaitUntil([&] { return panel->mode() == TMMDisplay2::DeviceMode::Playing; }));
    QTest::mouseClick(&button(*viewer, "btnstopmm"), Qt::LeftButton);
    ASSERT_TRUE(test::WaitUntil([&] { return button(*viewer, "btnstopmm").isChecked(); }));
    EXPECT_NE(panel->mode(), TMMDisplay2::DeviceMode::Playing);
    // Stop moves the position bar back to the start.
    EXPECT_EQ(viewer->trkmm().value(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().first().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SoundAndVideo, TfrmNewWindowPlayback,
                         ::testing::Values(PlaybackCase{"tone.wav", false}, PlaybackCase{"clip.avi", true}),
                         [](const auto& row) { return std::string(row.param.video ? "Video" : "Sound"); });

TEST_F(TfrmNewWindowTest, FitsASmallScreenAndLooksFinished) {
    const QString photo = QStringLiteral(ORVIA_PROGRAM_DIR "/Samples/Alpine Lake.jpg");
    ASSERT_TRUE(QFile::copy(photo, folder + "/Alpine Lake.jpg"));
    open();
    ASSERT_NO_FATAL_FAILURE(select("Alpine Lake.jpg"));
    QPointer<TfrmNewWindow> viewer = openViewer();
    ASSERT_TRUE(viewer);
    const QSize smallScreen(1366, 768);
    // Both the smallest size the layout allows and the opened frame have to fit a 1366 x 768
    // screen.
    EXPECT_TRUE(viewer->minimumSizeHint().width() <= smallScreen.width() &&
                viewer->minimumSizeHint().height() <= smallScreen.height());
    EXPECT_TRUE(viewer->frameGeometry().width() <= smallScreen.width() &&
                viewer->frameGeometry().height() <= smallScreen.height());
    // Delivers pending layout and paint events, so the grabbed screenshot shows the viewer fully
    // drawn.
    QApplication::processEvents();
    const QString folderOfShots = QStringLiteral(ORVIA_SOURCE_DIR "/tests/saver/config/screenshots");
    ASSERT_TRUE(QDir().mkpath(folderOfShots));
    // Saves the viewer into the source tree's screenshots folder, so the finished look can be
    // checked by eye.
    EXPECT_TRUE(viewer->grab().toImage().save(folderOfShots + "/viewer.png"));
}

}  // namespace
}  // namespace orvia
