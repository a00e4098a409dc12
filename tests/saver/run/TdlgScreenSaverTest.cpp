/*
 * Runs whole screen-saver sessions end to end. Each test writes settings under kSettingsKey,
 * builds the program's windows in screen-saver mode through Run and shows the window. It then
 * drives the run with Windows-style messages, Qt key and mouse events or direct button handlers.
 * It checks the shown file, the process-wide RunFlags, captions, rendered pixels and what the run
 * writes back to the registry. StartupFlags and RunFlags are per-process singletons, so they are
 * reset both in SetUp and in each Run's constructor, and settings are written before a Run is
 * built. Dialogs go to a scripted service whose recorded messages some tests check stay empty.
 */
#include "saver/run/TdlgScreenSaver.h"

#include "common/RegistryRoutines.h"
#include "platform/FakeDesktopWallpaper.h"
#include "platform/FileNameBytes.h"
#include "platform/PlatformState.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/library/DescriptionsStore.h"
#include "saver/media/TMMDisplay2.h"
#include "saver/run/FileSource.h"
#include "saver/run/ImageView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/WallpaperChanger.h"
#include "saver/settings/SettingsTable.h"
#include "saver/startup/ProgramWindows.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/TestSupport.h"
#include "tools/media/TestMediaMaker.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleHints>
#include <QTest>

#include <sys/stat.h>
#include <climits>
#include <cstdio>

namespace orvia {
namespace {

// Writes count 640×480 JPEGs named photo0.jpg upwards, each filled with a different hue (i × 40
// degrees: 0, 40 and 80 for three) and with its index drawn in the middle, so neighbouring photos
// differ on screen.
QString PhotoFolder(int count) {
    const QString folder = test::freshFolder(QStringLiteral("photos"));
    for (int i = 0; i < count; ++i) {
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 40 % 360, 200, 220));
        QPainter(&photo).drawText(QRect(0, 0, 640, 480), Qt::AlignCenter, QString::number(i));
        photo.save(QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i)), "JPG");
    }
    return folder;
}

class ScreenSaverRun : public ::testing::Test {
protected:
    // Deletes the whole settings key first, so nothing written by an earlier test carries over. It
    // then writes a baseline: three photos, only the first display mode ticked, direction 0, no
    // transitions, and delay position 10 (10 seconds). Tests that need other values overwrite them
    // before constructing a Run.
    void SetUp() override {
        StartupFlags::Process() = StartupFlags{};
        RunFlags::Process() = RunFlags{};
        RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kSettingsKey);
        WriteRegString(kSettingsKey, "OrviaDirectory", ORVIA_PROGRAM_DIR "/");
        WriteRegString(kSettingsKey, "LastDir", PhotoFolder(3));
        WriteRegString(kSettingsKey, "SlideshowMode", "1000");
        WriteRegString(kSettingsKey, "SlideshowDirection", "0");
        WriteRegString(kSettingsKey, "TransEnabled", "FALSE");
        WriteRegString(kSettingsKey, "SlideshowDelay", "10");
    }

    // The windows in the order of a screen-saver run.
    struct Run {
        // resetFlags is declared before windows, and members initialise in declaration order, so
        // the comma expression clears both flag sets before ProgramWindows is built. Moving that
        // member below windows would let the new windows see the previous run's flags.
        Run()
            : resetFlags((StartupFlags::Process() = StartupFlags{}, RunFlags::Process() = RunFlags{}, 0)),
              windows(RunMode::ScreenSaver, false, RegistryStore::current()),
              screenSaver(windows.screenSaver()),
              engine(windows.engine()) {}
        // Shows the window and waits for the first photo.
        void start() {
            screenSaver.show();
            // Waiting for both an image and loading to clear means the first file is fully
            // presented before the test sends any input.
            ASSERT_TRUE(
                test::WaitUntil([this] { return screenSaver.ieSS().hasImage() && !RunFlags::Process().loading; }));
        }
        void message(int code, qintptr wParam, qintptr lParam = 0) {
            screenSaver.deactivatescreensaver(RunMessage{code, wParam, lParam});
        }
        void moveBy(int dx, int dy) {
            const QPoint at = RunFlags::Process().startPoint + QPoint(dx, dy);
            // Packs the point as a Windows mouse lParam, with x in the low 16 bits and y in the
            // high 16; going through quint16 keeps a negative coordinate as its 16-bit pattern. A
            // point at (5, 40) packs as 5 | 40 << 16 = 2621445.
            message(WinMessage::MouseMove, 0, qintptr(quint32(quint16(at.x())) | (quint32(quint16(at.y())) << 16)));
        }
        void key(int virtualKey) { message(WinMessage::KeyDown, virtualKey); }
        // A run counts as ended only when the running flag has dropped and the window is hidden;
        // either one alone is not enough.
        bool ended() const { return !RunFlags::Process().running && screenSaver.isHidden(); }

        int resetFlags;  // every run starts with the flags of a fresh process
        ProgramWindows windows;
        TdlgScreenSaver& screenSaver;
        SlideshowEngine& engine;
    };

    ScriptedDialogService dialogs;
    // Declared after dialogs, so it is constructed after, and destroyed before, the service it
    // refers to.
    DialogService::Override guard{dialogs};
};

TEST_F(ScreenSaverRun, ShowsTheFirstPhotoAndStepsAfterTheDelay) {
    // Delay position 1 means a one-second step.
    WriteRegString(kSettingsKey, "SlideshowDelay", "1");
    Run run;
    run.start();
    EXPECT_TRUE(PlatformState::ScreenSaverRunning());
    EXPECT_TRUE(RunFlags::Process().slideshowActive);
    const QString first = run.engine.fileSource()->currentFile().Filename;
    TKFileDisplayController& grid = run.engine.fileSource()->GridControl();
    // With SlideshowDirection 0 the run starts at the grid's first row and then steps to the next.
    EXPECT_EQ(first, grid.RowFilename(0));
    ASSERT_TRUE(test::WaitUntil([&] { return run.engine.fileSource()->currentFile().Filename != first; }));
    EXPECT_EQ(run.engine.fileSource()->currentFile().Filename, grid.RowFilename(1));
}

TEST_F(ScreenSaverRun, TheRandomWallpaperChangesOnceARunAfterTheFirstPhoto) {
    WriteRegString(kSettingsKey, "SlideshowDelay", "1");
    WriteRegString(kSettingsKey, "RandomWallpaper", "TRUE");
    Run run;
    auto desktop = std::make_unique<FakeDesktopWallpaper>();
    // The reference is taken before the fake is moved into the engine, which owns it from then on.
    const FakeDesktopWallpaper& asked = *desktop;
    run.engine.setDesktopWallpaper(std::move(desktop));
    run.start();
    TKFileDisplayController& grid = run.engine.fileSource()->GridControl();
    ASSERT_TRUE(
        test::WaitUntil([&] { return run.engine.fileSource()->currentFile().Filename == grid.RowFilename(2); }));
    // Row 2 is two steps past the first photo, yet only one wallpaper request was made.
    EXPECT_EQ(asked.requests().size(), 1);
    EXPECT_TRUE(QImage(WallpaperChanger::WallpaperFile()).width() > 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ScreenSaverRun, MouseMovesBeyondTheSensitivityEndTheRun) {
    struct Case {
        int dx, dy;
        bool ends;
    };
    // Horizontally, 5 pixels are tolerated and 6 end the run; vertically the limit is 40.
    for (const Case& c : {Case{5, 0, false}, Case{6, 0, true}, Case{0, 40, false}, Case{0, 41, true}}) {
        Run run;
        run.start();
        run.moveBy(c.dx, c.dy);
        EXPECT_EQ(run.ended(), c.ends) << c.dx << "," << c.dy;
        // Each case builds its own Run and closes this window before the next one is built.
        run.screenSaver.close();
    }
}

TEST_F(ScreenSaverRun, EndingWritesTheShownRowsPosition) {
    Run run;
    run.start();
    // VK_RIGHT goes through the same message path as the other keys and steps to row 1.
    run.key(VK_RIGHT);
    const QString second = run.engine.fileSource()->GridControl().RowFilename(1);
    ASSERT_TRUE(test::WaitUntil([&] { return run.engine.fileSource()->currentFile().Filename == second; }));
    EXPECT_FALSE(run.ended()) << "arrow keys step";
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is sent straight to the image view as a Qt event, not as a run message.
    QCoreApplication::sendEvent(&run.screenSaver.ieSS(), &escape);
    EXPECT_TRUE(run.ended());
    EXPECT_FALSE(PlatformState::ScreenSaverRunning());
    // The stored position is one-based: row 1, the second file, is written as 2.
    EXPECT_EQ(ReadRegString(kSettingsKey, "FilePosition"), "2");
}

TEST_F(ScreenSaverRun, OnlyEscEndsARunThatIsSetSo) {
    WriteRegString(kSettingsKey, "OnlyEscCanCancelSS", "TRUE");
    Run run;
    run.start();
    run.moveBy(300, 300);
    run.key('Q');
    run.message(WinMessage::LeftDoubleClick, 0);
    run.key('M');
    // M toggles mute even under the Esc-only rule.
    EXPECT_TRUE(run.screenSaver.muted());
    run.key('M');
    EXPECT_FALSE(run.screenSaver.muted());
    EXPECT_FALSE(run.ended()) << "moves, other keys, clicks and M leave the run alone";
    run.screenSaver.imgExitClick();
    EXPECT_TRUE(run.ended()) << "the exit button passes the Esc-only rule";
}

TEST_F(ScreenSaverRun, PauseWhileLoadingSwallowsTheComingTick) {
    Run run;
    run.start();
    RunFlags& flags = RunFlags::Process();
    flags.loading = true;  // as while the next file is still being read
    // Stopping the timer keeps a real tick from racing the manual one below.
    run.engine.stopSlideshowTimer();
    // P while a file is loading records pausePending and already switches to the play button.
    run.key('P');
    EXPECT_TRUE(flags.pausePending);
    EXPECT_TRUE(run.screenSaver.playButtonShown());
    flags.loading = false;
    const QString shown = run.engine.fileSource()->currentFile().Filename;
    // The tick is fired by hand once loading ends; the pending pause consumes it, so the shown
    // file stays.
    run.engine.slideshow().slideshowtimerTimer();
    EXPECT_EQ(run.engine.fileSource()->currentFile().Filename, shown) << "the tick was swallowed";
    // A second P resumes the run: the play button goes away and the run continues.
    run.key('P');
    EXPECT_FALSE(run.screenSaver.playButtonShown());
    EXPECT_FALSE(run.ended());
}

TEST_F(ScreenSaverRun, ADismissedPopUpKeepsMouseMovesFromEndingTheRun) {
    Run run;
    run.start();
    // A right-button press on the image view brings up the pop-up menu that popSS() returns.
    QMouseEvent rightClick(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), QPointF(10, 10), Qt::RightButton,
                           Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&run.screenSaver.ieSS(), &rightClick);
    run.screenSaver.popSS().close();
    // After the pop-up closes, even a 200-pixel move, far past the sensitivity, is ignored.
    run.moveBy(200, 200);
    EXPECT_FALSE(run.ended());
    // Clicking pause counts as a command and ends that grace, so the same move then ends the run.
    run.screenSaver.imgPauseClick();
    run.moveBy(200, 200);
    EXPECT_TRUE(run.ended()) << "a command ends the pop-up's grace";
}

// The rows of `frame` holding caption-red pixels, and the columns they span.
struct RedExtent {
    // top at -1 means no red pixel was found; left starts at INT_MAX so that the first hit sets it
    // through std::min.
    int top = -1, bottom = -1, left = INT_MAX, right = -1;
};

// Scans rows from fromY up to but not including toY, across the full width. It keeps the first and
// last rows holding a strongly red pixel (red above 200, green and blue below 70), and the
// leftmost and rightmost such columns across all those rows.
RedExtent RedPixels(const QImage& frame, int fromY, int toY) {
    RedExtent extent;
    for (int y = fromY; y < toY; ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 70 && c.blue() < 70) {
                extent.top = extent.top < 0 ? y : extent.top;
                extent.bottom = y;
                extent.left = std::min(extent.left, x);
                extent.right = std::max(extent.right, x);
            }
        }
    }
    return extent;
}

TEST_F(ScreenSaverRun, CaptionsAreCentredWrappedAndKeepClearOfTheEdges) {
    // Both names are long, so the full path cannot fit on one line of the top caption.
    const QString folder = test::freshFolder(QStringLiteral("Lakes and mountains photographed on a long walk"));
    const QString photo =
        QDir(folder).filePath(QStringLiteral("Alpine Lake seen from the eastern shore on a clear summer morning.jpg"));
    ASSERT_TRUE(QFile::copy(ORVIA_PROGRAM_DIR "/Samples/Alpine Lake.jpg", photo));
    WriteRegString(kSettingsKey, "LastDir", folder);
    // Top text setting 6 shows the full path and bottom setting 5 the camera and exposure, as the
    // expectations below confirm.
    WriteRegString(kSettingsKey, "SSTopTextDisplayText", "6");
    WriteRegString(kSettingsKey, "SSBottomTextDisplayText", "5");
    WriteRegString(kSettingsKey, "SSBottomTextFontSize", "20");
    Run run;
    run.start();
    EXPECT_EQ(run.screenSaver.topCaption(), photo);
    EXPECT_EQ(run.screenSaver.bottomCaption(), "Canon EOS 20D, 1/250 Second");

    const QImage frame = run.screenSaver.ieSS().renderFrame();
    QDir().mkpath(QStringLiteral("screenshots"));
    // The frame is saved to disk for inspection; the assertions use the in-memory copy.
    frame.save(QStringLiteral("screenshots/run-captions.png"));
    const int centre = frame.width() / 2;

    // Splitting the frame at half its height measures each caption on its own.
    const RedExtent top = RedPixels(frame, 0, frame.height() / 2);
    ASSERT_GE(top.top, 0) << "the top caption is drawn";
    EXPECT_GE(top.top, 20);
    EXPECT_GE(top.left, 20);
    EXPECT_LE(top.right, frame.width() - 20);
    // A red extent more than 25 pixels tall is taken as two lines of wrapped text.
    EXPECT_GT(top.bottom - top.top, 25) << "a path wider than the screen wraps onto a second line";

    const RedExtent bottom = RedPixels(frame, frame.height() / 2, frame.height());
    ASSERT_GE(bottom.top, 0) << "the bottom caption is drawn";
    EXPECT_LE(bottom.bottom, frame.height() - 20);
    // Together these put the bottom caption's last row between 20 and 50 pixels above the frame's
    // edge.
    EXPECT_GE(bottom.bottom, frame.height() - 50) << "its lines end about 30 pixels above the edge";
    // The midpoint of the red span must lie within 6 pixels of the frame's centre column.
    EXPECT_NEAR((bottom.left + bottom.right) / 2, centre, 6) << "centred";
}

TEST_F(ScreenSaverRun, TheDescriptionCaptionShowsTheStoredDescription) {
    const QString dataFolder = test::freshFolder(QStringLiteral("data"));
    const QString folder = PhotoFolder(1);
    const QString photo = QDir(folder).filePath(QStringLiteral("photo0.jpg"));
    // The description is stored under the data folder, given with a trailing slash, and DataPath
    // points the run at the same folder.
    DescriptionsStore(dataFolder + u'/', nullptr).WriteDescriptionLines(photo, {QStringLiteral("Our first boat")});
    WriteRegString(kSettingsKey, "DataPath", dataFolder);
    WriteRegString(kSettingsKey, "LastDir", folder);
    // Bottom text setting 4 shows the stored description.
    WriteRegString(kSettingsKey, "SSBottomTextDisplayText", "4");
    Run run;
    run.start();
    EXPECT_EQ(run.screenSaver.bottomCaption(), "Our first boat");
}

TEST_F(ScreenSaverRun, AVideoPlaysToItsEndAndTheNextFileFollowsOneIntervalLater) {
    // Media playback needs a sound server, so a private PulseAudio instance is started here and
    // stopped at the end.
    ASSERT_TRUE(test::PrivateSoundServer::start()) << "the private PulseAudio server did not start";
    const QString folder = PhotoFolder(1);
    const QString clip = QDir(folder).filePath("clip.avi");
    ASSERT_TRUE(tools::TestMediaMaker::writeVideo(clip, QSize(320, 240), 2));
    WriteRegString(kSettingsKey, "LastDir", folder);
    WriteRegString(kSettingsKey, "SlideshowDelay", "1");
    Run run;
    run.screenSaver.show();
    // Matched on FullName, since the folder also holds a photo that the run may show first.
    const auto playing = [&] { return run.engine.fileSource()->currentFile().FullName == clip; };
    ASSERT_TRUE(test::WaitUntil(playing, 20000));
    TMMDisplay2* panel = run.engine.filePresenter().mediaPanel();
    ASSERT_NE(panel, nullptr);
    bool stillPlayingAtTheEnd = false;
    int timerIntervalAtTheEnd = 0;
    bool ended = false;
    // Records, at the moment the track ends, whether the clip is still the current file.
    QObject::connect(panel, &TMMDisplay2::OnTrackEnded, [&] {
        ended = true;
        stillPlayingAtTheEnd = playing();
    });
    // The window's own handler re-arms the slideshow first; look once it has.
    ASSERT_TRUE(test::WaitUntil([&] { return ended; }, 20000));
    // Read after the wait, so the window's own end-of-track handling has already run; 0 stands for
    // a stopped timer.
    timerIntervalAtTheEnd = run.engine.slideshowTimerRunning() ? run.engine.slideshow().timerInterval() : 0;
    EXPECT_TRUE(stillPlayingAtTheEnd) << "a video longer than the delay plays to its end";
    // Delay position 1 with transitions off gives exactly 1000 ms.
    EXPECT_EQ(timerIntervalAtTheEnd, 1000) << "the next file follows one interval after the end";
    // The clip must then give way to the next file.
    ASSERT_TRUE(test::WaitUntil([&] { return !playing(); }, 10000));
    run.screenSaver.close();
    test::PrivateSoundServer::stop();
}

TEST_F(ScreenSaverRun, EndingDuringATransitionGivesTheDesktopBackAtOnce) {
    WriteRegString(kSettingsKey, "TransEnabled", "TRUE");
    // A 5000 ms transition leaves ample time for the Esc to land while it runs.
    WriteRegString(kSettingsKey, "TransDuration", "5000");
    Run run;
    run.screenSaver.show();
    ASSERT_TRUE(test::WaitUntil([&] { return run.screenSaver.ieSS().transitionRunning(); }));
    QTest::keyClick(run.screenSaver.windowHandle(), Qt::Key_Escape);
    // Checked straight after the key, with no wait, so ending must take effect synchronously
    // rather than after the transition finishes.
    EXPECT_FALSE(RunFlags::Process().running);
    EXPECT_TRUE(run.screenSaver.isHidden()) << "the window closes without waiting for the transition";
    EXPECT_FALSE(run.screenSaver.ieSS().transitionRunning());
}

TEST_F(ScreenSaverRun, AStepAskedForDuringATransitionComesAfterItWithoutOne) {
    WriteRegString(kSettingsKey, "TransEnabled", "TRUE");
    // A short transition and a one-second delay keep the test quick.
    WriteRegString(kSettingsKey, "TransDuration", "400");
    WriteRegString(kSettingsKey, "SlideshowDelay", "1");
    Run run;
    run.screenSaver.show();
    // The key comes once the shown file has been reported loaded and the timer armed.
    ASSERT_TRUE(test::WaitUntil(
        [&] { return run.screenSaver.ieSS().transitionRunning() && run.engine.slideshowTimerRunning(); }));
    const QString first = run.engine.fileSource()->currentFile().Filename;
    run.key(VK_RIGHT);
    // The step is deferred: the file stays, and nextPending holds the request.
    EXPECT_EQ(run.engine.fileSource()->currentFile().Filename, first) << "held until the transition ends";
    EXPECT_TRUE(RunFlags::Process().nextPending);
    ASSERT_TRUE(test::WaitUntil([&] { return run.engine.fileSource()->currentFile().Filename != first; }));
    // Once the transition ends, the deferred step is taken with no transition of its own, and it
    // still goes to row 1.
    EXPECT_FALSE(run.screenSaver.ieSS().transitionRunning()) << "the stepped-to file comes without a transition";
    EXPECT_EQ(run.engine.fileSource()->currentFile().Filename, run.engine.fileSource()->GridControl().RowFilename(1));
}

// A transition starts from what the screen showed: after a text file that is the plain
// background, not the photo shown before the text.
TEST_F(ScreenSaverRun, ATransitionAfterATextFileStartsFromThePlainBackground) {
    const QString folder = test::freshFolder(QStringLiteral("photos and a note"));
    // Both photos are solid red, so any red in the transition's start frame can only come from a
    // photo.
    for (const char* name : {"a.jpg", "b.jpg"}) {
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(Qt::red);
        photo.save(QDir(folder).filePath(name), "JPG");
    }
    test::writeFile(QDir(folder).filePath("note.txt"), "A note between the photos.");
    WriteRegString(kSettingsKey, "LastDir", folder);
    WriteRegString(kSettingsKey, "TextOn", "TRUE");
    WriteRegString(kSettingsKey, "SlideshowDelay", "1");
    WriteRegString(kSettingsKey, "TransEnabled", "TRUE");
    WriteRegString(kSettingsKey, "TransDuration", "2000");
    Run run;
    run.screenSaver.show();
    // The play order is a cycle: a photo, the note, then the other photo.
    bool photoShown = false;
    bool textShownAfterAPhoto = false;
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            const TFileRecord& shown = run.engine.fileSource()->currentFile();
            // Updated on every poll; a text file counts only if a photo was seen on an earlier
            // poll.
            textShownAfterAPhoto = textShownAfterAPhoto || (photoShown && shown.Kind == mkText);
            photoShown = photoShown || shown.Kind == mkImage;
            // Stops at a photo shown after the note while its transition runs; that is the
            // transition whose start frame is examined.
            return textShownAfterAPhoto && shown.Kind == mkImage && run.screenSaver.ieSS().transitionRunning();
        },
        30000));
    const QImage start = run.screenSaver.ieSS().transitionPlayer().startFrame();
    ASSERT_FALSE(start.isNull());
    int redPixels = 0;
    // Samples every eighth pixel in each direction, which is enough to catch a red photo filling
    // the frame.
    for (int y = 0; y < start.height(); y += 8) {
        for (int x = 0; x < start.width(); x += 8) {
            const QColor c = start.pixelColor(x, y);
            redPixels += c.red() > 150 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    }
    EXPECT_EQ(redPixels, 0) << "the photo shown before the note flashes up again";
    run.screenSaver.close();
}

// While the pop-up menu is open its keys move through the menu; they neither step the
// slideshow nor end the run.
TEST_F(ScreenSaverRun, KeysBelongToTheOpenPopUpMenu) {
    Run run;
    run.start();
    QMenu& menu = run.screenSaver.popSS();
    const auto openMenu = [&] {
        // Clicked where the pointer is, so that the click is not also a move that ends the
        // run, and long after any earlier click, so that it is no double click.
        QWindow* window = run.screenSaver.windowHandle();
        // Waiting longer than the system's double-click interval keeps this press from pairing
        // with the previous one.
        const int afterMs = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
        QTest::mousePress(window, Qt::RightButton, {}, window->mapFromGlobal(RunFlags::Process().startPoint), afterMs);
        return test::WaitUntil([&] { return menu.isVisible(); });
    };
    const auto currentName = [&] { return run.engine.fileSource()->currentFile().Filename; };
    const QString first = currentName();
    ASSERT_TRUE(openMenu());
    // Two Down presses land on the "Next File" item, so this depends on the menu's item order.
    QTest::keyClick(menu.windowHandle(), Qt::Key_Down);
    QTest::keyClick(menu.windowHandle(), Qt::Key_Down);
    EXPECT_EQ(currentName(), first) << "Down moves through the menu";
    ASSERT_NE(menu.activeAction(), nullptr);
    EXPECT_EQ(menu.activeAction()->text(), "Next File");
    // Return triggers the highlighted item, which steps the run to row 1 instead of ending it.
    QTest::keyClick(menu.windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(run.ended()) << "Return chooses the highlighted item";
    EXPECT_TRUE(
        test::WaitUntil([&] { return currentName() == run.engine.fileSource()->GridControl().RowFilename(1); }));

    ASSERT_TRUE(openMenu());
    // Esc goes to the menu's own window, so it only closes the menu and is not taken as the run's
    // Esc.
    QTest::keyClick(menu.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(run.ended()) << "Esc closes the menu only";
    run.screenSaver.close();
}

// Videos and sounds play on the run's background: one colour, or a gradient from the
// first colour at the top to the second at the bottom when the two differ.
TEST_F(ScreenSaverRun, SoundsPlayOnTheBackgroundColours) {
    ASSERT_TRUE(test::PrivateSoundServer::start()) << "the private PulseAudio server did not start";
    const QString folder = test::freshFolder(QStringLiteral("sounds"));
    const QString sound = QDir(folder).filePath("tone.wav");
    ASSERT_TRUE(tools::TestMediaMaker::writeSilentWav(sound, 5000));
    WriteRegString(kSettingsKey, "LastDir", folder);
    WriteRegString(kSettingsKey, "SoundOn", "TRUE");
    struct Case {
        const char* colour;
        const char* colour2;
        QColor top, bottom;
    };
    // Colours are stored as $00BBGGRR: $00008000 is green 128 and $00800000 is blue 128. Equal
    // colours give a flat fill, while different ones give a top-to-bottom gradient.
    for (const Case& c : {Case{"$00008000", "$00008000", QColor(0, 128, 0), QColor(0, 128, 0)},
                          Case{"$00008000", "$00800000", QColor(0, 128, 0), QColor(0, 0, 128)}}) {
        WriteRegString(kSettingsKey, "BackgroundColour", c.colour);
        WriteRegString(kSettingsKey, "BackgroundColour2", c.colour2);
        Run run;
        run.screenSaver.show();
        ASSERT_TRUE(test::WaitUntil([&] {
            const TMMDisplay2* panel = run.engine.filePresenter().mediaPanel();
            return panel && panel->isVisible() && panel->fileName() == sound;
        }));
        const QImage shown = run.engine.filePresenter().mediaPanel()->grab().toImage();
        // Tolerates small shading differences: the summed channel difference must stay below 24.
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
        };
        // Sampled in the middle column, one pixel in from the top and two up from the bottom,
        // where a gradient is at its two ends.
        const QColor top = shown.pixelColor(shown.width() / 2, 1);
        const QColor bottom = shown.pixelColor(shown.width() / 2, shown.height() - 2);
        EXPECT_TRUE(near(top, c.top)) << c.colour2 << " top " << top.name().toStdString();
        EXPECT_TRUE(near(bottom, c.bottom)) << c.colour2 << " bottom " << bottom.name().toStdString();
        run.screenSaver.close();
    }
    test::PrivateSoundServer::stop();
}

TEST_F(ScreenSaverRun, WithoutFilesTheWarningShowsAndInputStillEndsTheRun) {
    WriteRegString(kSettingsKey, "LastDir", test::freshFolder(QStringLiteral("empty")));
    Run run;
    run.screenSaver.show();
    ASSERT_TRUE(test::WaitUntil([&] { return run.screenSaver.warningVisible(); }));
    // Only the start of the warning text is checked.
    EXPECT_TRUE(run.screenSaver.warningText().startsWith("No Files Available!\n\nPlease configure"));
    // An ordinary key still ends the run while the warning is showing.
    run.key('A');
    EXPECT_TRUE(run.ended());
}

// ---- Names as they are on disk ----

// A one-colour JPEG written under the exact bytes `path` (not through Qt's names).
void WritePhotoNamed(const QByteArray& path, QColor colour) {
    // The JPEG is encoded in memory and written with fopen on the raw bytes, so the name reaches
    // the file system unchanged. A failed ASSERT here returns from this helper only.
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(colour);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPG"));
    std::FILE* file = std::fopen(path.constData(), "wb");
    ASSERT_NE(file, nullptr) << path.toStdString();
    ASSERT_EQ(std::fwrite(jpeg.constData(), 1, size_t(jpeg.size()), file), size_t(jpeg.size()));
    std::fclose(file);
}

// A folder whose name is not UTF-8 and ends in a space, holding a Latin-1 name and a
// name with a backslash, each a photo of its own colour.
struct OddlyNamedPhotos {
    // The folder must exist before the photos are written into it; all three paths are kept as raw
    // bytes, never as QString.
    explicit OddlyNamedPhotos(const QString& parent)
        : folder(QFile::encodeName(parent) + "/album\xff "),
          latin1(folder + "/caf\xe9.jpg"),
          backslash(folder + "/a\\b.jpg") {
        EXPECT_EQ(::mkdir(folder.constData(), 0755), 0);
        WritePhotoNamed(latin1, Qt::red);
        WritePhotoNamed(backslash, Qt::blue);
    }
    // Any path but the Latin-1 photo is treated as the blue one.
    QColor colourOf(const QByteArray& path) const { return path == latin1 ? Qt::red : Qt::blue; }

    QByteArray folder, latin1, backslash;
};

// Steps through the run until each of `paths` has been shown, and checks that what is
// on screen is that file's picture.
template <typename Run>
void ExpectEachShownWithItsPicture(Run& run, const OddlyNamedPhotos& photos, const QList<QByteArray>& paths) {
    QList<QByteArray> shown;
    // Allows up to twice as many steps as paths (four for two photos) and stops early once every
    // path has been seen.
    for (int step = 0; step < 2 * paths.size() && shown.size() < paths.size(); ++step) {
        // FileNameToBytes turns the run's name back into disk bytes, so the comparison is byte for
        // byte.
        const QByteArray current = FileNameToBytes(run.engine.fileSource()->currentFile().FullName);
        ASSERT_TRUE(paths.contains(current)) << "a listed name opens as it is on disk: " << current.toStdString();
        const QImage frame = run.screenSaver.ieSS().renderFrame();
        const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
        const QColor wanted = photos.colourOf(current);
        // Only red and blue are compared, within 30, which is enough to tell the two solid colours
        // apart.
        EXPECT_NEAR(centre.red(), wanted.red(), 30) << current.toStdString();
        EXPECT_NEAR(centre.blue(), wanted.blue(), 30) << current.toStdString();
        if (!shown.contains(current)) {
            shown << current;
        }
        run.key(VK_RIGHT);
        // Waits for a different file that has finished loading and has an image, so the next frame
        // rendered is that file's.
        ASSERT_TRUE(test::WaitUntil([&] {
            return FileNameToBytes(run.engine.fileSource()->currentFile().FullName) != current &&
                   !RunFlags::Process().loading && run.screenSaver.ieSS().hasImage();
        }));
    }
    EXPECT_EQ(shown.size(), paths.size());
}

TEST_F(ScreenSaverRun, NamesAsTheyAreOnDiskAreListedAndShown) {
    const QString top = test::freshFolder(QStringLiteral("odd names"));
    const OddlyNamedPhotos photos(top);
    WriteRegString(kSettingsKey, "LastDir", top);
    // The photos sit in a subfolder, so SubFolders must be on for them to be listed.
    WriteRegString(kSettingsKey, "SubFolders", "TRUE");
    Run run;
    run.start();
    ExpectEachShownWithItsPicture(run, photos, {photos.latin1, photos.backslash});
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no folder is reported inaccessible";
}

TEST_F(ScreenSaverRun, AFavoritesListKeepsNamesByteForByteAndReadsRelativeEntriesBesideIt) {
    const QString dataFolder = test::freshFolder(QStringLiteral("data"));
    const OddlyNamedPhotos photos(dataFolder);
    // The backslash entry is relative: it stands for the file beside the list.
    test::writeFile(dataFolder + "/Default.fvt", photos.latin1 + "\r\n" + "album\xff /a\\b.jpg\r\n");
    WriteRegString(kSettingsKey, "DataPath", dataFolder);
    // With Mode set to 4 the run plays the entries of Default.fvt in DataPath, as the checks below
    // show.
    WriteRegString(kSettingsKey, "Mode", "4");
    Run run;
    run.start();
    ExpectEachShownWithItsPicture(run, photos, {photos.latin1, photos.backslash});

    const QString saved = dataFolder + "/saved.fvt";
    // Saving writes each entry as the full on-disk path ended by CRLF, so the relative entry comes
    // back resolved to the file beside the list.
    ASSERT_TRUE(run.engine.fileSource()->bookmarks().SaveBookmarkfile(saved));
    EXPECT_EQ(test::readFile(saved), photos.latin1 + "\r\n" + photos.backslash + "\r\n");
}

}  // namespace
}  // namespace orvia
