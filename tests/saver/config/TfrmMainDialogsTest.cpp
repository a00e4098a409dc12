#include "saver/config/TfrmMain.h"

#include "common/RegistryRoutines.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "saver/config/DescriptionBox.h"
#include "saver/config/DialogState.h"
#include "saver/config/ListingProgress.h"
#include "saver/config/ProgressWindow.h"
#include "saver/config/SourcePage.h"
#include "saver/library/TdmTempDB.h"
#include "saver/run/FileSource.h"
#include "saver/run/ImageView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/StartupFlags.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/settings/SettingsTable.h"
#include "tests/saver/config/ConfigurationRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace orvia {
namespace {

using std::chrono::milliseconds;

// A folder of `count` real photos, decoded by the preview and by a run.
QString photoFolder(int count) {
    const QString folder = test::freshFolder(QStringLiteral("photos"));
    for (int i = 0; i < count; ++i) {
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 50 % 360, 200, 220));
        QPainter(&photo).drawText(photo.rect(), Qt::AlignCenter, QString::number(i));
        photo.save(QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i)), "JPG");
    }
    return folder;
}

// Answers as the scripted service does, and lets a test look at the window while the
// colour dialog is open.
class ObservedDialogs final : public DialogService {
public:
    MessageAnswer message(QWidget* owner, MessageIcon icon, const QString& text, MessageButtons buttons,
                          const QString& caption) override {
        return scripted.message(owner, icon, text, buttons, caption);
    }
    void beep() override { scripted.beep(); }
    std::optional<QString> openFile(QWidget* owner, const FileDialogRequest& request) override {
        return scripted.openFile(owner, request);
    }
    std::optional<QStringList> openFiles(QWidget* owner, const FileDialogRequest& request) override {
        return scripted.openFiles(owner, request);
    }
    std::optional<QString> saveFile(QWidget* owner, const FileDialogRequest& request) override {
        return scripted.saveFile(owner, request);
    }
    std::optional<QString> chooseFolder(QWidget* owner, const FolderDialogRequest& request) override {
        return scripted.chooseFolder(owner, request);
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override {
        if (whileColourDialogOpen) {
            whileColourDialogOpen();
        }
        return QColor(Qt::darkBlue);
    }
    std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) override {
        return scripted.chooseFont(owner, initial);
    }

    ScriptedDialogService scripted;
    std::function<void()> whileColourDialogOpen;
};

class TfrmMainDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { test::FreshConfigurationStart(); }

    // The configuration run's three objects, wired as the program wires them.
    struct Run : test::ConfigurationRun {
        Run() {
            screenSaver.attachEngine(window.engine(), window);
            window.engine().attachScreenSaver(screenSaver);
        }
        ImageView& preview() { return window.findChild<SourcePage*>()->iePreview(); }
        void show() {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        void release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyRelease(&window, Qt::Key(key), modifiers);
        }
        template <typename Control>
        Control& control(const char* name) {
            auto* found = window.findChild<Control*>(name);
            EXPECT_NE(found, nullptr) << name;
            return *found;
        }
        TdlgScreenSaver screenSaver;
    };

    RunFlags& flags() { return RunFlags::Process(); }

    ObservedDialogs dialogs;
    DialogService::Override guard{dialogs};
};

TEST_F(TfrmMainDialogsTest, AColourDialogStopsThePreviewSlideshowAndTurnsTheKeysOffUntilItCloses) {
    WriteRegString(kSettingsKey, "LastDir", photoFolder(4));
    WriteRegString(kSettingsKey, "SlideshowDelay", "10");
    Run run;
    run.show();
    TKFileDisplayController& grid = run.source().GridControl();
    grid.GotoIndex(2);
    run.release(Qt::Key_S);
    ASSERT_TRUE(flags().slideshowActive);
    const int focused = grid.FocusedKey();

    bool stoppedDuringDialog = false;
    bool keysOffDuringDialog = false;
    dialogs.whileColourDialogOpen = [&] {
        stoppedDuringDialog = !flags().slideshowActive;
        run.release(Qt::Key_S);
        keysOffDuringDialog = !flags().slideshowActive;
        grid.FirstRow();
    };
    run.control<QTabWidget>("pgcMain").setCurrentIndex(3);
    QPushButton& colour = run.control<QPushButton>("btnBackTop");
    QTest::mouseClick(&colour, Qt::LeftButton);

    EXPECT_TRUE(stoppedDuringDialog);
    EXPECT_TRUE(keysOffDuringDialog) << "S must not start the slideshow under a dialog";
    EXPECT_FALSE(run.window.dialogState().active());
    EXPECT_EQ(grid.FocusedKey(), focused) << "the focus remembered before the dialog comes back";
    run.release(Qt::Key_S);
    EXPECT_TRUE(flags().slideshowActive) << "the keys are back once the dialog closed";
    run.release(Qt::Key_Escape);
}

TEST_F(TfrmMainDialogsTest, ADialogThatChangedFilesListsTheFolderAgainWhenItCloses) {
    const QString folder = photoFolder(3);
    WriteRegString(kSettingsKey, "LastDir", folder);
    Run run;
    run.show();
    FileSource& source = run.source();
    ASSERT_EQ(source.GridControl().RowCount(), 3);
    {
        DialogState::Scope viewer(run.window.dialogState(), {.unloadFile = true, .showFocusedFile = true});
        EXPECT_FALSE(run.preview().hasImage()) << "the file the dialog may change is not held open";
        // The viewer saved the shown photo under a new name in the folder.
        ASSERT_TRUE(QFile::copy(folder + "/photo1.jpg", folder + "/photo1 copy.jpg"));
        source.UpdateCurrentFilename(folder + "/photo1 copy.jpg", true);
        { DialogState::Scope question(run.window.dialogState()); }
        EXPECT_EQ(source.GridControl().RowCount(), 3) << "only the outermost dialog lists anew";
    }
    EXPECT_EQ(source.GridControl().RowCount(), 4);
    EXPECT_FALSE(source.folderRefreshPending());
    ASSERT_TRUE(test::WaitUntil([&] { return run.preview().hasImage() && !flags().loading; }))
        << "the focused file is shown again as the dialog asked";
}

TEST_F(TfrmMainDialogsTest, TypingInTheDescriptionBoxNeverReachesTheWindowsKeys) {
    WriteRegString(kSettingsKey, "LastDir", photoFolder(2));
    WriteRegString(kSettingsKey, "SSBottomTextDisplayText", "4");
    QString descriptions;
    {
        Run run;
        run.show();
        descriptions = run.window.settings().DataPath + "/descrip.dat";
        run.control<QTabWidget>("pgcMain").setCurrentIndex(1);
        run.release(Qt::Key_S);
        ASSERT_TRUE(flags().slideshowActive);

        QPlainTextEdit& description = run.control<QPlainTextEdit>("memDescription");
        ASSERT_TRUE(description.isVisible());
        QTest::mouseClick(description.viewport(), Qt::LeftButton);
        ASSERT_TRUE(description.hasFocus());
        EXPECT_FALSE(flags().slideshowActive) << "the box stops the preview slideshow while it has the focus";
        QTest::keyClicks(&description, "Sunset");
        EXPECT_EQ(description.toPlainText(), "Sunset");
        EXPECT_FALSE(flags().slideshowActive) << "the S typed into the box is not the window's";

        run.control<QPushButton>("btnOK").setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(run.window.dialogState().active());
        run.release(Qt::Key_S);
        EXPECT_TRUE(flags().slideshowActive);
        run.release(Qt::Key_Escape);
    }
    // The other tests of this program start without descriptions.
    EXPECT_TRUE(test::readFile(descriptions).contains("=>Sunset<"));
    QFile::remove(descriptions);
}

TEST_F(TfrmMainDialogsTest, ALongListingShowsProgressAndItsCancelKeepsTheFilesListedSoFar) {
    const QString folder = test::freshFolder(QStringLiteral("many"));
    constexpr int kFiles = 400;
    for (int i = 0; i < kFiles; ++i) {
        test::writeFile(QStringLiteral("%1/%2.jpg").arg(folder).arg(i), "not decoded by a listing");
    }
    WriteRegString(kSettingsKey, "LastDir", folder);
    WriteRegString(kSettingsKey, "ShowPreview", "0");
    Run run;
    run.show();
    ASSERT_EQ(run.source().GridControl().RowCount(), kFiles);
    auto* progress = run.window.findChild<ProgressWindow*>("frmProgress");
    ASSERT_NE(progress, nullptr);

    // The listing seems slow: each look at the clock finds another 100 ms gone. The user
    // clicks "Cancel" once the window is up and shows files found.
    milliseconds now{0};
    bool cancelClicked = false;
    run.window.listingProgress()->setClock([&] { return now += milliseconds(100); });
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (progress->isVisible() && !cancelClicked) {
            EXPECT_EQ(progress->windowTitle(), "Processing...");
            EXPECT_EQ(progress->size(), QSize(323, 100));
            EXPECT_TRUE(progress->lblMessage().text().contains("found so far"));
            QTest::mouseClick(&progress->btnCancel(), Qt::LeftButton);
            cancelClicked = true;
        }
    });
    watcher.start(0);
    QTest::keyRelease(&run.window, Qt::Key_F5);

    EXPECT_TRUE(cancelClicked);
    const int listed = run.source().GridControl().RowCount();
    EXPECT_GT(listed, 0);
    EXPECT_LT(listed, kFiles) << "the cancelled listing stops and keeps what it listed";
    EXPECT_FALSE(progress->isVisible());

    // A listing over within its first moments never shows the window.
    bool everShown = false;
    run.window.listingProgress()->setClock([&] {
        everShown = everShown || progress->isVisible();
        return milliseconds(0);
    });
    QTest::keyRelease(&run.window, Qt::Key_F5);
    EXPECT_EQ(run.source().GridControl().RowCount(), kFiles);
    EXPECT_FALSE(everShown);
}

TEST_F(TfrmMainDialogsTest, ShowProgressShowsThePercentageOrAMovingBarAndCloses) {
    Run run;
    auto* progress = run.window.findChild<ProgressWindow*>("frmProgress");
    ASSERT_NE(progress, nullptr);
    run.window.showprogress(true, false, "Not shown", 10, 5);
    EXPECT_FALSE(progress->isVisible()) << "without the window only the gauge shows it";
    run.window.showprogress(true, true, "Reading thumbnails", 8, 2);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->lblMessage().text(), "Reading thumbnails");
    EXPECT_EQ(progress->gauge().value(), 25);
    run.window.showprogress(true, true, "Counting", 1, 0);
    EXPECT_EQ(progress->gauge().maximum(), 0) << "a total of one says nothing of the progress";
    ASSERT_TRUE(progress->close());
    EXPECT_TRUE(progress->cancelRequested()) << "the close box cancels the work";
    run.window.showprogress(false, true, QString(), 0, 0);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(progress->cancelRequested()) << "the next work starts uncancelled";
}

TEST_F(TfrmMainDialogsTest, F5ListsTheFolderAgainAndEscIsCancel) {
    const QString folder = photoFolder(2);
    WriteRegString(kSettingsKey, "LastDir", folder);
    WriteRegString(kSettingsKey, "SlideshowDelay", "3");
    Run run;
    run.show();
    ASSERT_EQ(run.source().GridControl().RowCount(), 2);
    test::writeFile(folder + "/later.jpg", "x");
    run.release(Qt::Key_F5);
    EXPECT_EQ(run.source().GridControl().RowCount(), 3);

    run.release(Qt::Key_S);
    ASSERT_TRUE(flags().slideshowActive);
    QTest::keyClick(&run.window, Qt::Key_Escape);
    EXPECT_FALSE(flags().slideshowActive);
    EXPECT_TRUE(run.window.isVisible()) << "while the slideshow runs, Esc only stops it";

    run.control<QTabWidget>("pgcMain").setCurrentIndex(3);
    QSlider& delay = run.control<QSlider>("trkDelay");
    delay.setValue(9);
    delay.setFocus();
    QTest::keyClick(&delay, Qt::Key_Escape);
    EXPECT_FALSE(run.window.isVisible()) << "Esc in a control of the window reaches the window";
    EXPECT_EQ(ReadRegString(kSettingsKey, "SlideshowDelay"), "3") << "Esc cancels: nothing is saved";
}

TEST_F(TfrmMainDialogsTest, ArrowsStepThePreviewSlideshowAndNumpadZeroReloads) {
    WriteRegString(kSettingsKey, "LastDir", photoFolder(3));
    WriteRegString(kSettingsKey, "SlideshowDirection", "0");
    // Full screen display only, as the grid shows its files in cells and not in the preview;
    // a minute between steps, so that only the keys move the slideshow while the test looks at it.
    WriteRegString(kSettingsKey, "SlideshowMode", "1000");
    WriteRegString(kSettingsKey, "SlideshowDelay", "20");
    Run run;
    run.show();
    run.release(Qt::Key_S);
    ASSERT_TRUE(test::WaitUntil([&] { return !flags().loading; }));
    const QString first = run.source().currentFile().Filename;
    run.release(Qt::Key_Right);
    ASSERT_TRUE(test::WaitUntil([&] { return run.source().currentFile().Filename != first; }));
    run.release(Qt::Key_Left);
    // Numpad 0 during a load or a transition leaves the file on screen as it is, so the reload
    // waits for the step back to be shown in full.
    ASSERT_TRUE(test::WaitUntil(
        [&] { return run.source().currentFile().Filename == first && !run.window.slideshow().IsBusy(); }));
    run.preview().clear();
    run.release(Qt::Key_0, Qt::KeypadModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return run.preview().hasImage() && !flags().loading; }))
        << "Numpad 0 loads the current file again";
    EXPECT_EQ(run.source().currentFile().Filename, first);
    run.release(Qt::Key_Escape);
    EXPECT_FALSE(flags().slideshowActive);
}

TEST_F(TfrmMainDialogsTest, PreviewScreenSaverPlaysTheSourceFullScreenAndGivesThePreviewBack) {
    WriteRegString(kSettingsKey, "LastDir", photoFolder(3));
    WriteRegString(kSettingsKey, "SlideshowMode", "1000");
    WriteRegString(kSettingsKey, "TransEnabled", "FALSE");
    WriteRegString(kSettingsKey, "SlideshowDelay", "10");
    Run run;
    run.show();
    run.control<QTabWidget>("pgcMain").setCurrentIndex(3);
    run.control<QSlider>("trkDelay").setValue(12);
    ASSERT_TRUE(test::WaitUntil([&] { return !flags().loading; }));

    bool fullScreenShown = false;
    bool playedTheSource = false;
    int delayDuringRun = 0;
    QTimer::singleShot(0, &run.window, [&] {
        fullScreenShown = run.screenSaver.isVisible() && run.screenSaver.isModal() &&
                          run.screenSaver.geometry() == run.screenSaver.screen()->geometry();
        playedTheSource = test::WaitUntil([&] { return run.screenSaver.ieSS().hasImage() && !flags().loading; });
        delayDuringRun = run.window.settings().SlideshowDelay;
        run.screenSaver.imgExitClick();
    });
    QTest::mouseClick(&run.control<QPushButton>("btnPreview"), Qt::LeftButton);

    EXPECT_TRUE(fullScreenShown);
    EXPECT_TRUE(playedTheSource);
    EXPECT_EQ(delayDuringRun, 12) << "the run plays with the options as the controls show them";
    EXPECT_FALSE(run.screenSaver.isVisible());
    EXPECT_FALSE(flags().running);
    EXPECT_TRUE(run.window.isVisible());
    EXPECT_FALSE(run.window.dialogState().active());
    EXPECT_FALSE(run.preview().hasImage()) << "the preview is cleared after the run";
    run.release(Qt::Key_S);
    EXPECT_TRUE(flags().slideshowActive) << "the preview slideshow is the window's again";
    ASSERT_TRUE(test::WaitUntil([&] { return run.preview().hasImage(); }));
    run.release(Qt::Key_Escape);
}

TEST_F(TfrmMainDialogsTest, TheWindowsHintsAreWrappedAtAHundredCharacters) {
    Run run;
    run.show();
    QPushButton& preview = run.control<QPushButton>("btnPreview");
    ASSERT_GT(preview.toolTip().size(), 100);
    QHelpEvent request(QEvent::ToolTip, QPoint(4, 4), preview.mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(&preview, &request);
    ASSERT_TRUE(QToolTip::isVisible());
    const QStringList lines = QToolTip::text().split(u'\n');
    EXPECT_GT(lines.size(), 1);
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 100) << line.toStdString();
    }
    QToolTip::hideText();
}

}  // namespace
}  // namespace orvia
