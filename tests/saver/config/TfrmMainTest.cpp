#include "saver/config/TfrmMain.h"

#include "saver/config/TKThumbnailGrid.h"
#include "saver/run/FileSource.h"
#include "saver/run/SlideshowEngine.h"

#include "common/ProgramInfo.h"
#include "common/RegistryRoutines.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogService.h"
#include "platform/TrayAutorun.h"
#include "saver/config/DisplayPage.h"
#include "saver/config/SourcePage.h"
#include "saver/config/TKHeaderPanel2.h"
#include "saver/config/TdlgDataFolder.h"
#include "saver/library/TKFileDisplayController.h"
#include "saver/library/TdmTempDB.h"
#include "saver/run/RunFlags.h"
#include "saver/run/StartupFlags.h"
#include "saver/settings/SettingsTable.h"
#include "tests/saver/config/ConfigurationRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace orvia {
namespace {

// A folder of `count` pictures named 1.jpg, 2.jpg, ...; listing does not decode them.
QString pictureFolder(int count) {
    const QString folder = test::freshFolder("pictures");
    for (int i = 1; i <= count; ++i) {
        test::writeFile(QStringLiteral("%1/%2.jpg").arg(folder).arg(i), "not decoded by a listing");
    }
    return folder;
}

QPushButton* OkButton(TfrmMain& window) {
    return window.findChild<QPushButton*>("btnOK");
}

class TfrmMainTest : public ::testing::Test {
protected:
    void SetUp() override { test::FreshConfigurationStart(); }

    QString stored(const QString& name) { return ReadRegString(kSettingsKey, name); }
    bool isStored(const QString& name) {
        return store.valueNames(RegistryRoot::CurrentUser, kSettingsKey).contains(name, Qt::CaseInsensitive);
    }
    QRect storedGeometry() {
        return {stored("OrviaLeft").toInt(), stored("OrviaTop").toInt(), stored("OrviaWidth").toInt(),
                stored("OrviaHeight").toInt()};
    }

    // The configuration window with its data module, created in the order of a configuration run.
    using Run = test::ConfigurationRun;

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    RegistryStore& store = RegistryStore::current();
};

TEST_F(TfrmMainTest, AFirstRunClosedByItsCloseBoxSavesEveryValue) {
    QString dataFolder;
    {
        Run run(RunMode::Configure);
        run.window.show();
        dataFolder = run.window.settings().DataPath;
        ASSERT_TRUE(run.window.close());
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().constFirst().text.toStdString();

    const QStringList names = store.valueNames(RegistryRoot::CurrentUser, kSettingsKey);
    for (const SettingRow& row : SettingsTable()) {
        if (row.persistence == SettingPersistence::Saved || row.persistence == SettingPersistence::SavedOnly) {
            EXPECT_TRUE(names.contains(row.valueName(), Qt::CaseInsensitive)) << row.name << " was not saved";
        }
    }
    const std::pair<const char*, const char*> encodings[] = {
        {"Sensitivity", "5"},
        {"OnlyEscCanCancelSS", "0"},
        {"ImageOn", "-1"},
        {"BackgroundColour", "clBlack"},
        {"BackgroundColour2", "$00404040"},
        {"SlideshowMode", "1111"},
        {"SlideshowDelay", "2"},
        {"DoReset", "0"},
        {"Mode", "3"},
    };
    for (const auto& [name, text] : encodings) {
        EXPECT_EQ(stored(name), text) << name;
    }
    EXPECT_TRUE(stored("Version").startsWith("Orvia "));
    EXPECT_FALSE(stored("ImageFormat").isEmpty());
    EXPECT_EQ(ReadRegString("OrviaBookmark", "", RegistryRoot::ClassesRoot), "Orvia Bookmark");
    EXPECT_EQ(test::readFile(dataFolder + "/descrip.dat"), "[Descriptions]\r\n");
}

TEST_F(TfrmMainTest, TheDataFolderChosenInTheDialogIsSavedAndNotAskedForAgain) {
    // The stored data folder cannot be made again (its parent is now a file), so the
    // start asks; the user chooses "Other Folder:" and browses to a folder of their own.
    const QString blocker = test::freshFolder("blocked") + "/file";
    test::writeFile(blocker, "a file where the old data folder's parent was");
    WriteRegString(kSettingsKey, "DataPath", blocker + "/data");
    const QString chosen = test::freshFolder("chosen-data");
    int asked = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TdlgDataFolder*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        ++asked;
        dialogs.queueDialogResult(chosen);
        dialog->findChild<QRadioButton*>("rbOther")->click();
        dialog->findChild<QPushButton*>("btnBrowse")->click();
        dialog->findChild<QPushButton*>("btnOK")->click();
    });
    answerer.start(10);

    for (int start = 0; start < 2; ++start) {
        StartupFlags::Process() = StartupFlags{};
        Run run(RunMode::Configure);
        run.window.show();
        EXPECT_EQ(run.window.settings().DataPath, chosen) << "start " << start;
        ASSERT_TRUE(run.window.close());
        EXPECT_EQ(stored("DataPath"), chosen) << "start " << start;
    }
    EXPECT_EQ(asked, 1) << "the dialog came back at the next start";
}

TEST_F(TfrmMainTest, AStartWithThisReleasesListsStoredLeavesTheFormatsFileAlone) {
    // A program folder without formats.sdl: reading it would warn.
    WriteRegString(kSettingsKey, "OrviaDirectory", test::freshFolder("program-without-formats") + "/");
    WriteRegString(kSettingsKey, "Version", "Orvia " + OwnVersionText());
    WriteRegString(kSettingsKey, "ImageFormat", "*.jpg;");
    WriteRegString(kSettingsKey, "VideoFormat", "*.mp4;");
    for (const RunMode runMode : {RunMode::ScreenSaver, RunMode::Configure}) {
        StartupFlags::Process() = StartupFlags{};
        {
            Run run(runMode);
            runMode == RunMode::Configure ? run.window.show() : run.window.Setup();
            EXPECT_EQ(run.window.settings().formats.ImageFormat, "*.jpg;");
            EXPECT_EQ(run.window.settings().formats.SoundFormat, "");
            run.window.close();
        }
        for (const auto& message : dialogs.messages()) {
            ADD_FAILURE() << "run mode " << int(runMode) << " showed: " << message.text.toStdString();
        }
        EXPECT_EQ(stored("ImageFormat"), "*.jpg;");
        EXPECT_EQ(stored("VideoFormat"), "*.mp4;");
    }
}

TEST_F(TfrmMainTest, TheWindowOpensCentredAtFirstAndEverySaveStoresWhereItIs) {
    WriteRegString(kSettingsKey, "LastDir", pictureFolder(1));
    QRect first;
    {
        Run run(RunMode::Configure);
        run.window.show();
        first = run.window.geometry();
        EXPECT_EQ(first.size(), QSize(795, 572));
        EXPECT_EQ(first.center(), run.window.screen()->availableGeometry().center());
        ASSERT_TRUE(run.window.close());
    }
    EXPECT_EQ(storedGeometry(), first);
    EXPECT_EQ(stored("OrviaMax"), "0");

    const QRect moved(40, 30, 760, 520);
    StartupFlags::Process() = StartupFlags{};
    {
        Run run(RunMode::Configure);
        run.window.show();
        EXPECT_EQ(run.window.geometry(), first) << "it opens where it was left";
        run.window.setGeometry(moved);
        QTest::mouseClick(OkButton(run.window), Qt::LeftButton);
    }
    EXPECT_EQ(storedGeometry(), moved);

    StartupFlags::Process() = StartupFlags{};
    {
        Run run(RunMode::Configure);
        run.window.show();
        EXPECT_EQ(run.window.geometry(), moved);
        run.window.showMaximized();
        ASSERT_TRUE(test::WaitUntil([&] { return run.window.isMaximized(); }));
        ASSERT_TRUE(run.window.close());
    }
    EXPECT_EQ(stored("OrviaMax"), "-1");
    EXPECT_EQ(storedGeometry(), moved) << "the size and place it has when not maximised";
}

// The Files tab's source side keeps the width the user dragged it to; a stored width
// out of reach is brought back to leave each side 100 pixels.
TEST_F(TfrmMainTest, TheSourceSideKeepsItsDraggedWidthAndTheFilesHeaderFollowsItsSetting) {
    WriteRegString(kSettingsKey, "LastDir", pictureFolder(1));
    const auto sourceSideWidth = [](TfrmMain& window) {
        return window.findChild<SourcePage*>()->findChild<QSplitter*>()->widget(0)->width();
    };
    int dragged = 0;
    {
        Run run(RunMode::Configure);
        run.window.show();
        auto* splitter = run.window.findChild<SourcePage*>()->findChild<QSplitter*>();
        const int first = sourceSideWidth(run.window);
        EXPECT_EQ(first, splitter->widget(0)->sizeHint().width()) << "the width its controls ask for at first";
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QMouseEvent drag(QEvent::MouseMove, QPointF(grip + QPoint(-60, 0)),
                         handle->mapToGlobal(QPointF(grip) + QPointF(-60, 0)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &drag);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(-60, 0));
        dragged = sourceSideWidth(run.window);
        EXPECT_EQ(dragged, first - 60);
        ASSERT_TRUE(run.window.close());
    }
    EXPECT_EQ(stored("OrviaSourceWidth").toInt(), dragged);

    for (const auto& [storedWidth, wanted] : {std::pair{"5", 100}, std::pair{"5000", -100}}) {
        WriteRegString(kSettingsKey, "OrviaSourceWidth", storedWidth);
        WriteRegString(kSettingsKey, "Headers", "0");
        StartupFlags::Process() = StartupFlags{};
        Run run(RunMode::Configure);
        run.window.show();
        auto* splitter = run.window.findChild<SourcePage*>()->findChild<QSplitter*>();
        const int total = splitter->width() - splitter->handleWidth();
        EXPECT_EQ(sourceSideWidth(run.window), wanted > 0 ? wanted : total + wanted) << storedWidth;
        auto* header = run.window.findChild<SourcePage*>()->findChild<TKHeaderPanel2*>("headerBand");
        ASSERT_NE(header, nullptr);
        EXPECT_FALSE(header->isVisible()) << "Headers off hides the Files tab's header band";
        run.window.closeByButton(false);
    }
}

TEST_F(TfrmMainTest, OpenImageFolderIsSavedOnlyOnceThePictureDialogChoseAFile) {
    {
        Run run(RunMode::Configure);
        run.window.show();
        ASSERT_TRUE(run.window.close());
    }
    EXPECT_FALSE(isStored("OpenImageFolder")) << stored("OpenImageFolder").toStdString();

    const QString textures = test::freshFolder("textures");
    StartupFlags::Process() = StartupFlags{};
    {
        Run run(RunMode::Configure);
        run.window.show();
        dialogs.queueDialogResult({});
        EXPECT_EQ(run.window.OpenPictureFile("Select a texture"), std::nullopt);
        dialogs.queueDialogResult(textures + "/Canvas.jpg");
        EXPECT_EQ(run.window.OpenPictureFile("Select a texture"), textures + "/Canvas.jpg");
        ASSERT_TRUE(run.window.close());
    }
    EXPECT_EQ(stored("OpenImageFolder"), textures + "/");
}

TEST_F(TfrmMainTest, HelpAndF1OpenTheHelpContentsInTheBrowser) {
    RecordingUrlOpener browser;
    UrlOpener::Override useBrowser(browser);
    Run run(RunMode::Configure);
    run.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.window));
    run.window.findChild<QPushButton*>("btnHelp")->click();
    QTest::keyClick(run.window.windowHandle(), Qt::Key_F1);
    const QUrl contents = QUrl::fromLocalFile(QStringLiteral(ORVIA_PROGRAM_DIR "/help/index.html"));
    ASSERT_EQ(browser.openedUrls().size(), 2);
    for (const QUrl& opened : browser.openedUrls()) {
        EXPECT_EQ(QFileInfo(opened.toLocalFile()).canonicalFilePath(),
                  QFileInfo(contents.toLocalFile()).canonicalFilePath())
            << opened.toString().toStdString();
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "the page is in the program folder";
    run.window.closeByButton(false);
}

TEST_F(TfrmMainTest, CancelSavesNothingAndOkSaves) {
    {
        Run run(RunMode::Configure);
        run.window.show();
        run.window.settings().Sensitivity = 9;
        run.window.closeByButton(false);
    }
    EXPECT_EQ(stored("Sensitivity"), "");

    StartupFlags::Process() = StartupFlags{};
    {
        Run run(RunMode::Configure);
        run.window.show();
        run.window.settings().Sensitivity = 9;
        run.window.closeByButton(true);
    }
    EXPECT_EQ(stored("Sensitivity"), "9");
}

TEST_F(TfrmMainTest, AScreenSaverRunSavesNothingAndAsksNothing) {
    {
        Run run(RunMode::ScreenSaver);
        run.window.Setup();
        run.window.close();
    }
    EXPECT_EQ(stored("Sensitivity"), "");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TfrmMainTest, TheFilesTabListsTheFolderInTheFirstDisplayMode) {
    WriteRegString(kSettingsKey, "LastDir", pictureFolder(3));
    Run run(RunMode::Configure);
    run.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.window));
    run.window.findChild<QTabWidget*>("pgcMain")->setCurrentIndex(1);
    const QTableView* list = nullptr;
    for (QTableView* view : run.window.findChildren<QTableView*>()) {
        if (view->model() == &run.source().GridControl().model()) {
            list = view;
        }
    }
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(run.source().GridControl().FileDisplayMode(), 3) << "the stored default, a thumbnail view";
    EXPECT_FALSE(list->isVisible()) << "the thumbnail view shows the files instead";
    const auto* thumbnails = run.window.findChild<TKThumbnailGrid*>();
    ASSERT_NE(thumbnails, nullptr);
    EXPECT_TRUE(thumbnails->isVisible());
    EXPECT_EQ(thumbnails->FileCount(), 3);
    run.window.closeByButton(false);
}

TEST_F(TfrmMainTest, ResetSettingsAsksThenResetsTheWindowSize) {
    Run run(RunMode::Configure);
    TfrmMain& window = run.window;
    window.setGeometry(10, 10, 120, 90);
    dialogs.queueAnswer(MessageAnswer::No);
    window.resetSettingsCommand();
    EXPECT_EQ(window.geometry().size(), QSize(120, 90));

    dialogs.queueAnswer(MessageAnswer::Yes);
    window.resetSettingsCommand();
    EXPECT_EQ(window.geometry().size(), QSize(624, 460));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].text, "Are you sure you want to reset all your view settings?");
}

TEST_F(TfrmMainTest, AScreenSaverRunPlayedInOrderResumesAfterTheLastShownRow) {
    WriteRegString(kSettingsKey, "LastDir", pictureFolder(5));
    WriteRegString(kSettingsKey, "FilePosition", "3");
    WriteRegString(kSettingsKey, "SlideshowDirection", "0");
    struct Case {
        RunMode runMode;
        const char* direction;
        int expectedRow;
    };
    for (const Case& c :
         {Case{RunMode::ScreenSaver, "0", 3}, Case{RunMode::Configure, "0", 0}, Case{RunMode::ScreenSaver, "2", 0}}) {
        StartupFlags::Process() = StartupFlags{};
        WriteRegString(kSettingsKey, "SlideshowDirection", c.direction);
        Run run(c.runMode);
        run.window.Setup();
        EXPECT_EQ(run.source().GridControl().RowCount(), 5);
        EXPECT_EQ(run.source().GridControl().FocusedRow(), c.expectedRow)
            << int(c.runMode) << " direction " << c.direction;
    }
}

TEST_F(TfrmMainTest, TheFavoritesSourceStartsWithTheFirstListOfTheHistory) {
    const QString folder = pictureFolder(3);
    Run first(RunMode::Configure);
    const QString dataFolder = first.window.settings().DataPath;
    const QString list = dataFolder + "/Holiday.fvt";
    test::writeFile(list, (folder + "/2.jpg\r\n" + folder + "/gone.jpg\r\n").toUtf8());
    test::writeFile(dataFolder + "/bkmklist.dat", (list + "\n").toUtf8());
    WriteRegString(kSettingsKey, "Mode", "4");

    StartupFlags::Process() = StartupFlags{};
    Run run(RunMode::Configure);
    run.window.Setup();
    EXPECT_EQ(run.source().bookmarks().GetCurrentBookmarkListFilename(), list);
    EXPECT_EQ(run.source().GridControl().RowCount(), 2);
}

TEST_F(TfrmMainTest, TheCurrentFileFollowsNamesRowsAndRenames) {
    const QString folder = pictureFolder(3);
    WriteRegString(kSettingsKey, "LastDir", folder);
    Run run(RunMode::Configure);
    run.window.Setup();
    FileSource& source = run.source();

    ASSERT_TRUE(source.SetCurrentFile(folder + "/2.jpg"));
    EXPECT_EQ(source.currentFile().FullName, folder + "/2.jpg");
    EXPECT_EQ(source.GridControl().FocusedKey(), source.currentFile().ItemNo);

    // A file added since the listing is found by listing again.
    test::writeFile(folder + "/4.jpg", "new");
    EXPECT_TRUE(source.SetCurrentFile(folder + "/4.jpg"));
    EXPECT_FALSE(source.SetCurrentFile(folder + "/missing.jpg"));
    EXPECT_EQ(source.currentFile().FullName, "");

    ASSERT_TRUE(source.SetCurrentFile(folder + "/1.jpg"));
    source.UpdateCurrentFilename(folder + "/renamed.gif", false);
    EXPECT_EQ(source.currentFile().Filename, "renamed.gif");
    EXPECT_EQ(source.currentFile().Extension.format, ImageFormat::GIF) << "shown as the name it has now";
    EXPECT_TRUE(source.SetCurrentFile(folder + "/renamed.gif")) << "the row did not follow the rename";
    EXPECT_EQ(source.currentFile().Extension.format, ImageFormat::GIF);
    EXPECT_FALSE(source.folderRefreshPending());
    source.UpdateCurrentFilename("/elsewhere/renamed.jpg", false);
    EXPECT_TRUE(source.folderRefreshPending());
}

TEST_F(TfrmMainTest, AFontFileInTheFolderIsListedWithTheOtherFiles) {
    const QString folder = pictureFolder(2);
    test::writeFile(folder + "/Serif Sample.ttf", "listing does not open it");
    test::writeFile(folder + "/Sans Sample.otf", "listing does not open it");
    WriteRegString(kSettingsKey, "LastDir", folder);
    WriteRegString(kSettingsKey, "OfficeOn", "-1");
    Run run(RunMode::Configure);
    run.window.Setup();
    TKFileDisplayController& files = run.source().GridControl();
    QStringList listed;
    for (int row = 0; row < files.RowCount(); ++row) {
        listed.append(files.RowFilename(row));
    }
    EXPECT_TRUE(listed.contains("Serif Sample.ttf")) << listed.join(", ").toStdString();
    EXPECT_TRUE(listed.contains("Sans Sample.otf")) << listed.join(", ").toStdString();
}

// Filling the window while it loads does not switch the tray icon; once the display is
// initialised it does: here with no launcher in the program folder, so it says so.
TEST_F(TfrmMainTest, TheTrayIconSwitchActsOnlyOnceTheDisplayIsInitialised) {
    WriteRegString(kSettingsKey, "OrviaDirectory", test::freshFolder("program-without-launcher") + "/");
    StartupFlags::Process() = StartupFlags{};
    Run run(RunMode::Configure);
    run.window.SetTrayIcon(true);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    run.window.show();
    dialogs.clear();
    run.window.SetTrayIcon(true);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text,
              "Your Orvia! Launcher, OrviaPilot.exe, cannot be located, please reinstall Orvia!");
    EXPECT_FALSE(TrayAutorun::IsSet());
    run.window.close();
}

TEST(OrviaUninstall, RemovesTheTrayAutorunAndEndsByItself) {
    WriteRegString(TrayAutorun::kRunKey, TrayAutorun::kValueName, "/opt/orvia/OrviaPilot.exe");
    test::writeFile(TrayAutorun::AutostartEntryPath(), "[Desktop Entry]\n");

    QProcess program;
    program.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return environment;
    }());
    program.start(ORVIA_PROGRAM_DIR "/Orvia.scr", {"/uninstall"});
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end by itself";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(ReadRegString(TrayAutorun::kRunKey, TrayAutorun::kValueName), "");
    EXPECT_FALSE(QFile::exists(TrayAutorun::AutostartEntryPath()));
}

}  // namespace
}  // namespace orvia

namespace orvia {
namespace {

TEST_F(TfrmMainTest, KeysAndTheWheelDriveThePreviewSlideshow) {
    WriteRegString(kSettingsKey, "LastDir", pictureFolder(3));
    WriteRegString(kSettingsKey, "SlideshowDelay", "5");
    RunFlags::Process() = RunFlags{};
    Run run(RunMode::Configure);
    run.window.Setup();
    const auto release = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(&run.window, &event);
    };
    release(Qt::Key_S);
    EXPECT_TRUE(RunFlags::Process().slideshowActive);
    release(Qt::Key_Period);
    EXPECT_EQ(run.window.slideshow().delayPosition(), 6);
    release(Qt::Key_Comma, Qt::ShiftModifier);
    EXPECT_EQ(run.window.slideshow().delayPosition(), 6) << "keys with a modifier are not the window's";
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&run.window, &wheel);
    EXPECT_EQ(run.window.slideshow().delayPosition(), 5);
    release(Qt::Key_Escape);
    EXPECT_FALSE(RunFlags::Process().slideshowActive);
    QCoreApplication::sendEvent(&run.window, &wheel);
    EXPECT_EQ(run.window.slideshow().delayPosition(), 5) << "the wheel only sets the delay during a slideshow";
}

TEST_F(TfrmMainTest, SStartsNoPreviewSlideshowOnASingleFile) {
    WriteRegString(kSettingsKey, "LastDir", pictureFolder(1));
    RunFlags::Process() = RunFlags{};
    Run run(RunMode::Configure);
    run.window.Setup();
    QKeyEvent s(QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier);
    QCoreApplication::sendEvent(&run.window, &s);
    EXPECT_FALSE(RunFlags::Process().slideshowActive) << "one file has nothing to go on to";
}

TEST_F(TfrmMainTest, TheDelaySetDuringThePreviewSlideshowIsWhatOkSaves) {
    WriteRegString(kSettingsKey, "LastDir", pictureFolder(3));
    WriteRegString(kSettingsKey, "SlideshowDelay", "4");
    RunFlags::Process() = RunFlags{};
    Run run(RunMode::Configure);
    run.window.show();
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(&run.window, key);
        QApplication::processEvents();
    };
    press(Qt::Key_S);
    ASSERT_TRUE(RunFlags::Process().slideshowActive);
    press(Qt::Key_Period);
    press(Qt::Key_Period);
    press(Qt::Key_Escape);
    EXPECT_EQ(run.window.slideshow().delayText(), "6 sec");

    QTest::mouseClick(OkButton(run.window), Qt::LeftButton);
    EXPECT_FALSE(run.window.isVisible());
    EXPECT_EQ(stored("SlideshowDelay"), "6");
}

}  // namespace
}  // namespace orvia

namespace orvia {
namespace {

// The option tabs of a configuration run over a folder of pictures.
class ConfigurationTabsTest : public TfrmMainTest {
protected:
    void SetUp() override {
        TfrmMainTest::SetUp();
        WriteRegString(kSettingsKey, "LastDir", pictureFolder(3));
        RunFlags::Process() = RunFlags{};
    }

    // Opens the window, lets `change` work on it, and presses OK; true when the window closed.
    bool confirm(const std::function<void(TfrmMain&)>& change) {
        StartupFlags::Process() = StartupFlags{};
        Run run(RunMode::Configure);
        run.window.show();
        change(run.window);
        QTest::mouseClick(OkButton(run.window), Qt::LeftButton);
        return !run.window.isVisible();
    }

    template <typename Control>
    static Control& control(TfrmMain& window, const char* name) {
        auto* found = window.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static void choose(TfrmMain& window, const char* comboName, int value) {
        auto& combo = control<QComboBox>(window, comboName);
        combo.setCurrentIndex(combo.findData(value));
    }
    static QTabWidget& tabs(TfrmMain& window) { return control<QTabWidget>(window, "pgcMain"); }
};

TEST_F(ConfigurationTabsTest, OkStoresTheDelayTheOrderAndTheCaptionsChosenOnTheOtherTab) {
    WriteRegString(kSettingsKey, "SlideshowDelay", "2");
    WriteRegString(kSettingsKey, "SlideshowDirection", "2");
    const bool closed = confirm([](TfrmMain& window) {
        tabs(window).setCurrentIndex(3);
        auto& delay = control<QSlider>(window, "trkDelay");
        delay.setFocus();
        for (int step = 0; step < 5; ++step) {
            QTest::keyClick(&delay, Qt::Key_Right);
        }
        auto& random = control<QCheckBox>(window, "chkRandom");
        ASSERT_TRUE(random.isChecked());
        QTest::mouseClick(&random, Qt::LeftButton, {}, QPoint(8, random.height() / 2));
        EXPECT_FALSE(control<QPushButton>(window, "btnTopFont").isEnabled()) << "the top line shows nothing yet";
        choose(window, "cmbTopDisplay", 3);
        choose(window, "cmbBottomDisplay", 4);
        EXPECT_TRUE(control<QPushButton>(window, "btnTopFont").isEnabled());
        EXPECT_EQ(window.slideshow().delayText(), "7 sec");
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(stored("SlideshowDelay"), "7");
    EXPECT_EQ(stored("SlideshowDirection"), "0");
    EXPECT_EQ(stored("SSTopTextDisplayText"), "3");
    EXPECT_EQ(stored("SSBottomTextDisplayText"), "4");
}

TEST_F(ConfigurationTabsTest, OkWithNoDisplayModeStaysOpenAndTheCloseBoxSavesNoMode) {
    StartupFlags::Process() = StartupFlags{};
    Run run(RunMode::Configure);
    run.window.show();
    tabs(run.window).setCurrentIndex(1);
    for (const char* mode : {"chkModeNormal", "chkModeMultishow", "chkModePile", "chkModeWall"}) {
        control<QCheckBox>(run.window, mode).setChecked(false);
    }
    QTest::mouseClick(OkButton(run.window), Qt::LeftButton);
    EXPECT_TRUE(run.window.isVisible());
    EXPECT_EQ(tabs(run.window).currentIndex(), 0) << "the Display tab is brought to front";
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "You have not selected any display modes for your slideshow.");
    EXPECT_EQ(stored("SlideshowMode"), "");

    ASSERT_TRUE(run.window.close());
    EXPECT_EQ(stored("SlideshowMode"), "0000");
}

TEST_F(ConfigurationTabsTest, AnEmptyFolderIsReportedBeforeMissingDisplayModes) {
    WriteRegString(kSettingsKey, "LastDir", test::freshFolder("empty"));
    WriteRegString(kSettingsKey, "SlideshowMode", "0000");
    Run run(RunMode::Configure);
    run.window.show();
    QTest::mouseClick(OkButton(run.window), Qt::LeftButton);
    EXPECT_TRUE(run.window.isVisible());
    EXPECT_EQ(tabs(run.window).currentIndex(), 1) << "the Files tab is brought to front";
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("There are no files in the selected folder"));
}

TEST_F(ConfigurationTabsTest, AShortModeTextTicksEveryModeAndEachSettingsButtonFollowsItsTick) {
    WriteRegString(kSettingsKey, "SlideshowMode", "01");
    const bool closed = confirm([](TfrmMain& window) {
        auto& pile = control<QCheckBox>(window, "chkModePile");
        for (const char* mode : {"chkModeNormal", "chkModeMultishow", "chkModeWall"}) {
            EXPECT_TRUE(control<QCheckBox>(window, mode).isChecked()) << mode;
        }
        EXPECT_TRUE(pile.isChecked());
        DisplayPage& page = *window.findChild<DisplayPage*>();
        EXPECT_TRUE(page.settingsButton(2).isEnabled());
        pile.setChecked(false);
        EXPECT_FALSE(page.settingsButton(2).isEnabled());
        EXPECT_TRUE(page.settingsButton(3).isEnabled());
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(stored("SlideshowMode"), "1101");
}

TEST_F(ConfigurationTabsTest, AnUnknownVideoZoomShowsNormalSizeAndIsSavedAsIt) {
    WriteRegString(kSettingsKey, "DefaultVideoZoom", "150");
    const bool closed = confirm(
        [](TfrmMain& window) { EXPECT_EQ(control<QComboBox>(window, "cmbVideoSize").currentText(), "Normal Size"); });
    EXPECT_TRUE(closed);
    EXPECT_EQ(stored("DefaultVideoZoom"), "100");
}

TEST_F(ConfigurationTabsTest, TheVideoSizeLimitIsItsNumberWhenTickedAndNoneWhenNot) {
    WriteRegString(kSettingsKey, "LaunchBigMMSize", "35");
    confirm([](TfrmMain& window) {
        auto& skip = control<QCheckBox>(window, "chkSkipBigVideos");
        auto& size = control<QSpinBox>(window, "spnBigVideoSize");
        EXPECT_TRUE(skip.isChecked());
        EXPECT_EQ(size.value(), 35);
        skip.setChecked(false);
        EXPECT_FALSE(size.isEnabled());
        skip.setChecked(true);
        EXPECT_EQ(size.value(), 35) << "ticking again shows the last number";
        skip.setChecked(false);
    });
    EXPECT_EQ(stored("LaunchBigMMSize"), "0");
    confirm([](TfrmMain& window) {
        EXPECT_FALSE(control<QCheckBox>(window, "chkSkipBigVideos").isChecked());
        EXPECT_EQ(control<QSpinBox>(window, "spnBigVideoSize").value(), 20);
        control<QCheckBox>(window, "chkSkipBigVideos").setChecked(true);
        control<QSpinBox>(window, "spnBigVideoSize").setValue(800);
    });
    EXPECT_EQ(stored("LaunchBigMMSize"), "800");
}

TEST_F(ConfigurationTabsTest, CaptionFontColourAndBackgroundChosenInTheirDialogsAreSaved) {
    const bool closed = confirm([this](TfrmMain& window) {
        choose(window, "cmbBottomDisplay", 1);
        dialogs.queueDialogResult(QFont("DejaVu Serif"));
        control<QPushButton>(window, "btnBottomFont").click();
        dialogs.queueDialogResult(QColor(0x10, 0x20, 0x30));
        control<QPushButton>(window, "btnBottomColour").click();
        dialogs.queueDialogResult(QColor(0xff, 0, 0));
        control<QPushButton>(window, "btnBackTop").click();
        control<QSpinBox>(window, "spnBottomSize").setValue(60);
        control<QCheckBox>(window, "chkBottomBold").setChecked(true);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(stored("SSBottomTextFontName"), "DejaVu Serif");
    EXPECT_EQ(stored("SSBottomTextFontColor"), "$00302010");
    EXPECT_EQ(stored("SSBottomTextFontSize"), "44") << "the size box stops at 44";
    EXPECT_EQ(stored("SSBottomTextFontBold"), "-1");
    EXPECT_EQ(stored("BackgroundColour"), "clRed");
}

TEST_F(ConfigurationTabsTest, CancelKeepsTheStoredOptions) {
    WriteRegString(kSettingsKey, "SlideshowDelay", "3");
    StartupFlags::Process() = StartupFlags{};
    Run run(RunMode::Configure);
    run.window.show();
    control<QSlider>(run.window, "trkDelay").setValue(9);
    control<QCheckBox>(run.window, "chkToolbar").toggle();
    QTest::mouseClick(&control<QPushButton>(run.window, "btnCancel"), Qt::LeftButton);
    EXPECT_FALSE(run.window.isVisible());
    EXPECT_EQ(stored("SlideshowDelay"), "3");
    EXPECT_FALSE(isStored("SSToolButton"));
}

TEST_F(ConfigurationTabsTest, TheCaptionNamesTheFolder) {
    const QString folder = stored("LastDir");
    Run run(RunMode::Configure);
    EXPECT_EQ(run.window.windowTitle(), "Orvia Multimedia Screen Saver");
    run.window.show();
    EXPECT_EQ(run.window.windowTitle(), "Orvia - Folder: " + folder);
}

TEST_F(ConfigurationTabsTest, ScreenshotsOfTheTabs) {
    // The sample pictures of the program folder, as a first run after installing shows them.
    const QString samples = QStringLiteral(ORVIA_PROGRAM_DIR "/Samples");
    if (!QFileInfo::exists(samples + "/Alpine Lake.jpg")) {
        GTEST_SKIP() << "the sample pictures were not drawn into " << samples.toStdString();
    }
    WriteRegString(kSettingsKey, "LastDir", samples);
    WriteRegString(kSettingsKey, "FileDisplayMode", "4");
    // The widths a user gives the columns once, kept under the Grid key.
    RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kGridLayoutKey);
    const std::pair<const char*, const char*> widths[] = {{"FileGridFilename_Width", "210"},
                                                          {"FileGridSize_Width", "80"},
                                                          {"FileGridFileType_Width", "110"},
                                                          {"FileGridDate_Width", "150"},
                                                          {"FileGridDimensions_Width", "130"}};
    for (const auto& [name, width] : widths) {
        WriteRegString(kGridLayoutKey, name, width);
    }
    Run run(RunMode::Configure);
    run.window.show();
    run.window.resize(1280, 800);
    const QString folder = QStringLiteral(ORVIA_SOURCE_DIR "/tests/saver/config/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    tabs(run.window).setCurrentIndex(1);
    TKFileDisplayController& grid = run.source().GridControl();
    grid.GotoIndex(1);
    run.window.LoadFile(QString(), 2);
    ASSERT_TRUE(test::WaitUntil([] { return !RunFlags::Process().loading; }));
    auto* thumbnails = run.window.findChild<TKThumbnailGrid*>();
    QApplication::processEvents();  // the first paint asks for the thumbnails
    ASSERT_TRUE(test::WaitUntil([&] { return thumbnails && !thumbnails->Source().IsReading(); }));
    const std::pair<int, const char*> shots[] = {
        {1, "files.png"}, {0, "display.png"}, {2, "music.png"}, {3, "other.png"}};
    for (const auto& [page, name] : shots) {
        tabs(run.window).setCurrentIndex(page);
        QApplication::processEvents();
        const QImage shot = run.window.grab().toImage();
        EXPECT_EQ(shot.size(), QSize(1280, 800));
        EXPECT_TRUE(shot.save(folder + "/" + name)) << name;
    }
    RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kGridLayoutKey);
}

}  // namespace
}  // namespace orvia

namespace orvia {
namespace {

TEST_F(ConfigurationTabsTest, TheMusicPlaylistChosenIsWrittenOnOkAndShownAtTheNextOpening) {
    QString dataFolder;
    const bool closed = confirm([&](TfrmMain& window) {
        dataFolder = window.settings().DataPath;
        tabs(window).setCurrentIndex(2);
        control<QCheckBox>(window, "chkBGMusic").setChecked(true);
        QListWidget& playlist = control<QListWidget>(window, "lbxBGMusic");
        ASSERT_EQ(playlist.count(), 1) << "without a stored list the program's own track is the playlist";
        EXPECT_EQ(playlist.item(0)->text(), ORVIA_PROGRAM_DIR "/Background.mp3");
        QTest::mouseClick(&control<QPushButton>(window, "btnClearSounds"), Qt::LeftButton);
        dialogs.queueDialogResult(QStringList{"/music/a.mp3", "/music/b.ogg"});
        QTest::mouseClick(&control<QPushButton>(window, "btnAddSound"), Qt::LeftButton);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialogs.dialogTitles(), QList<QString>{"Please select a sound file"});
    EXPECT_EQ(test::readFile(dataFolder + "/BackgroundMusic.fvt"), "/music/a.mp3\n/music/b.ogg\n");
    EXPECT_EQ(stored("BGMusicEnabled"), "-1");
    confirm([](TfrmMain& window) {
        EXPECT_TRUE(control<QCheckBox>(window, "chkBGMusic").isChecked());
        EXPECT_EQ(control<QListWidget>(window, "lbxBGMusic").count(), 2);
    });
}

// The folder's "pictures" cannot be decoded, so the conversion fails and the user is told.
TEST_F(ConfigurationTabsTest, ChangeWallpaperNowReportsAPictureItCannotConvert) {
    confirm([&](TfrmMain& window) {
        tabs(window).setCurrentIndex(3);
        QTest::mouseClick(&control<QPushButton>(window, "btnChangeWallpaper"), Qt::LeftButton);
    });
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().first().text,
              "An error was encountered setting your wallpaper: Error converting file");
}

TEST_F(ConfigurationTabsTest, MusicWithoutFilesAsksAndYesKeepsTheWindowOpenForChoosingThem) {
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        dialogs.clear();
        dialogs.queueAnswer(answer);
        const bool closed = confirm([](TfrmMain& window) {
            control<QCheckBox>(window, "chkBGMusic").setChecked(true);
            control<QPushButton>(window, "btnClearSounds").click();
            control<QCheckBox>(window, "chkToolbar").setChecked(true);
        });
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith("You have selected the option to play background music"));
        if (answer == MessageAnswer::Yes) {
            EXPECT_FALSE(closed);
            EXPECT_EQ(dialogs.dialogTitles(), QList<QString>{"Please select a sound file"});
            EXPECT_FALSE(isStored("SSToolButton")) << "nothing is applied or saved";
        } else {
            EXPECT_TRUE(closed);
            EXPECT_EQ(stored("BGMusicEnabled"), "0");
            EXPECT_EQ(stored("SSToolButton"), "-1");
        }
    }
}

}  // namespace
}  // namespace orvia

namespace orvia {
namespace {

TEST_F(ConfigurationTabsTest, AFavoritesListThatIsTheMusicPlaylistShowsThePlaylistAsApplied) {
    const QString folder = stored("LastDir");
    Run first(RunMode::Configure);
    const QString playlist = first.window.settings().DataPath + "/BackgroundMusic.fvt";
    test::writeFile(playlist, (folder + "/1.jpg\n").toUtf8());
    test::writeFile(first.window.settings().DataPath + "/bkmklist.dat", (playlist + "\n").toUtf8());
    WriteRegString(kSettingsKey, "Mode", "4");

    StartupFlags::Process() = StartupFlags{};
    Run run(RunMode::Configure);
    run.window.show();
    ASSERT_EQ(run.source().GridControl().RowCount(), 1);
    control<QCheckBox>(run.window, "chkBGMusic").setChecked(true);
    dialogs.queueDialogResult(QStringList{folder + "/2.jpg", folder + "/3.jpg"});
    control<QPushButton>(run.window, "btnAddSound").click();
    EXPECT_EQ(run.source().GridControl().RowCount(), 1) << "the list changes when the options are applied";
    ASSERT_TRUE(run.window.ApplySettings());
    EXPECT_EQ(run.source().GridControl().RowCount(), 3);
}

}  // namespace
}  // namespace orvia
