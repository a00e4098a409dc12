#include "launcher/TMainForm.h"

#include "launcher/CloseRequestChannel.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherArt.h"
#include "launcher/TrayMenu.h"
#include "launcher/TrayMenuStyle.h"
#include "tests/launcher/LauncherFixture.h"

#include <QAction>
#include <QScreen>
#include <QSignalSpy>

namespace orvia {
namespace {

using test::kOrviaKey;

const QString kFirstRunQuestion = QStringLiteral(
    "You have installed Orvia Multimedia Screen Saver on your system.  Would you to set it as your default screen "
    "saver and configure it now?");
const QString kCloseQuestion =
    QStringLiteral("Do you want to permanently remove the Orvia Screen Saver icon from your system tray?");

class TMainFormTest : public test::LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        launcher = std::make_unique<Launcher>(launcherFile());
        WriteRegString(kOrviaKey, "Screensaver_Location", screenSaver);
        WriteRegString(kOrviaKey, "LaunchVersion", launcher->LauncherVersionText());
    }

    QAction& item(TMainForm& form, const char* name) {
        auto* action = form.trayMenu().findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name;
        return *action;
    }

    // The captions the menu shows when it pops up now, separators as "-".
    QStringList shownItems(TMainForm& form) {
        emit form.trayMenu().aboutToShow();
        QStringList shown;
        for (const QAction* action : form.trayMenu().actions()) {
            if (action->isVisible()) {
                shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
            }
        }
        return shown;
    }

    std::unique_ptr<Launcher> launcher;
};

TEST_F(TMainFormTest, TheMenuHasItsItemsInOrderWithExactlyOneOfEnableAndDisable) {
    TMainForm form(LauncherMode::Tray, *launcher);
    WriteRegString(ScreenSaverSettings::kDesktopKey, ScreenSaverSettings::kActiveValue, "0");
    EXPECT_EQ(shownItems(form),
              (QStringList{"Screen Saver Now!", "-", "Configure Orvia!", "Enable Screen Saver", "-", "Close"}));
    item(form, "mkEnable").trigger();
    EXPECT_TRUE(ScreenSaverSettings::IsScreenSaveActive());
    EXPECT_TRUE(form.glyphOn());
    EXPECT_EQ(shownItems(form),
              (QStringList{"Screen Saver Now!", "-", "Configure Orvia!", "Disable Screen Saver", "-", "Close"}));
    item(form, "mkDisable").trigger();
    EXPECT_FALSE(ScreenSaverSettings::IsScreenSaveActive());
    EXPECT_FALSE(form.glyphOn());
    EXPECT_EQ(form.trayIcon().icon().cacheKey(), form.imageList().at(1).cacheKey());
    EXPECT_NE(form.imageList().at(0).pixmap(32).toImage(), form.imageList().at(1).pixmap(32).toImage())
        << "the glyphs tell the two states apart";
}

TEST_F(TMainFormTest, MenuItemsStartTheScreenSaverWithTheirSwitch) {
    TMainForm form(LauncherMode::Tray, *launcher);
    item(form, "mkshowss").trigger();
    EXPECT_EQ(startedWith(), QStringList{"/S"});
    QFile::remove(record);
    item(form, "mkconfig").trigger();
    EXPECT_EQ(startedWith(), QStringList{"/C"});
}

TEST_F(TMainFormTest, TheOwnerDrawnMenuHasItsGreySideBarAndRoomForEachCaption) {
    TMainForm form(LauncherMode::Tray, *launcher);
    TrayMenu& menu = form.trayMenu();
    emit menu.aboutToShow();
    menu.adjustSize();
    const QImage picture = menu.grab().toImage();
    EXPECT_EQ(picture.pixelColor(3, 3), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(picture.pixelColor(19, 91), QColor(0x80, 0x80, 0x80));
    bool writing = false;  // "Orvia !" in white on the bar
    for (int y = 0; y < 92 && !writing; ++y) {
        for (int x = 0; x < 20 && !writing; ++x) {
            writing = picture.pixelColor(x, y).lightness() > 200;
        }
    }
    EXPECT_TRUE(writing);
    EXPECT_GE(menu.actionGeometry(&item(form, "Close1")).width(),
              menu.fontMetrics().horizontalAdvance("Close") + TrayMenuStyle::kItemLeft);
}

// A tray sits at a screen edge, so the menu often opens right at it; whichever of
// "Enable" and "Disable" it shows, all of it stays on the screen, and no caption runs
// into its right edge (the screen's edge there).
TEST_F(TMainFormTest, TheMenuOpenedAtTheScreensEdgeStaysOnTheScreenWithRoomAfterEachCaption) {
    TMainForm form(LauncherMode::Tray, *launcher);
    TrayMenu& menu = form.trayMenu();
    const QRect screen = menu.screen()->geometry();
    for (const char* active : {"0", "1"}) {
        SCOPED_TRACE(std::string("ScreenSaveActive ") + active);
        WriteRegString(ScreenSaverSettings::kDesktopKey, ScreenSaverSettings::kActiveValue, active);
        setDefaultScreenSaver(screenSaver);
        for (const QPoint& corner : {screen.topRight(), screen.bottomRight(), screen.bottomLeft()}) {
            menu.popup(corner);
            ASSERT_TRUE(test::WaitUntil([&menu] { return menu.isVisible(); }));
            EXPECT_TRUE(screen.contains(menu.geometry())) << corner.x() << "," << corner.y();
            menu.hide();
        }
        const QImage picture = menu.grab().toImage();
        const QColor fill = menu.palette().color(QPalette::Window);
        for (QAction* action : menu.actions()) {
            const QRect area = menu.actionGeometry(action);
            if (!action->isVisible() || action->isSeparator()) {
                continue;
            }
            for (int x = picture.width() - TrayMenuStyle::kItemRight; x < picture.width(); ++x) {
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    ASSERT_EQ(picture.pixelColor(x, y), fill)
                        << action->text().toStdString() << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(TMainFormTest, TheFirstRunOfAVersionStoresItsValuesAndAsksOnce) {
    WriteRegString(kOrviaKey, "LaunchVersion", "Orvia Launcher v6.5");
    WriteRegString(ScreenSaverSettings::kDesktopKey, ScreenSaverSettings::kActiveValue, "1");
    dialogs.queueAnswer(MessageAnswer::Yes);
    {
        TMainForm form(LauncherMode::Tray, *launcher);
        form.show();
        EXPECT_EQ(askedTexts(), QStringList{kFirstRunQuestion});
        EXPECT_EQ(ReadRegString(kOrviaKey, "LaunchVersion"), launcher->LauncherVersionText());
        EXPECT_EQ(ScreenSaverSettings::DefaultScreenSaver(), screenSaver);
        EXPECT_TRUE(form.glyphOn());
        EXPECT_TRUE(AutostartEntry::Exists(AutostartEntry::kScreenSaverHost))
            << "the version check sets up the screen-saver host while saving is on";
        EXPECT_EQ(startedWith(), QStringList{"/C"});
    }
    dialogs.clear();
    TMainForm again(LauncherMode::Tray, *launcher);
    again.show();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "the next start does not ask";
}

TEST_F(TMainFormTest, AMissingScreenSaverIsReportedAtTheTrayStartWhichGoesOn) {
    QFile::remove(screenSaver);
    TMainForm form(LauncherMode::Tray, *launcher);
    form.show();
    EXPECT_EQ(askedTexts(), QStringList{"The file, Orvia.scr, cannot be located in your Windows directory!  Please "
                                        "reinstall Orvia Screen Saver."});
    EXPECT_TRUE(form.trayIcon().isVisible());
}

TEST_F(TMainFormTest, CloseAsksOnlyWhenTheIconStartsAtLogonAndRemovesItOnYes) {
    struct Row {
        bool autorun;
        MessageAnswer answer;
        bool asked;
        bool autorunAfter;
    };
    for (const Row& row : {Row{false, MessageAnswer::Yes, false, false}, Row{true, MessageAnswer::No, true, true},
                           Row{true, MessageAnswer::Yes, true, false}}) {
        TrayAutorun::Remove();
        if (row.autorun) {
            WriteRegString(TrayAutorun::kRunKey, TrayAutorun::kValueName, launcherFile());
        }
        dialogs.clear();
        dialogs.queueAnswer(row.answer);
        TMainForm form(LauncherMode::Tray, *launcher);
        QSignalSpy ended(&form, &TMainForm::ended);
        item(form, "Close1").trigger();
        EXPECT_EQ(askedTexts(), row.asked ? QStringList{kCloseQuestion} : QStringList{});
        EXPECT_EQ(Launcher::IsTrayAutoRunSet(), row.autorunAfter);
        EXPECT_EQ(ended.count(), 1);
    }
}

TEST_F(TMainFormTest, ACloseRequestFromAnotherProgramClosesTheTrayFormWhichStoresItsValues) {
    RegistryStore::current().deleteValue(RegistryRoot::CurrentUser, kOrviaKey, "OrviaDirectory");
    TMainForm form(LauncherMode::Tray, *launcher);
    QSignalSpy ended(&form, &TMainForm::ended);
    TMainForm::CloseOtherWindow();
    ASSERT_TRUE(test::WaitUntil([&] { return ended.count() == 1; }));
    EXPECT_EQ(ReadRegString(kOrviaKey, "OrviaDirectory"), programFolder);
}

TEST_F(TMainFormTest, SwitchModesEndTwoHundredMillisecondsAfterShowingWithoutStoringValues) {
    struct Row {
        LauncherMode mode;
        QSize size;
        QStringList started;
    };
    for (const Row& row :
         {Row{LauncherMode::Kill, LauncherArt::kSplashSize, {}},
          Row{LauncherMode::Uninstall, LauncherArt::kSplashSize, {}}, Row{LauncherMode::Config, QSize(1, 1), {"/C"}}}) {
        QFile::remove(record);
        TMainForm form(row.mode, *launcher);
        QSignalSpy ended(&form, &TMainForm::ended);
        form.show();
        EXPECT_EQ(form.size(), row.size);
        EXPECT_EQ(ended.count(), 0);
        ASSERT_TRUE(ended.wait(2000));
        if (!row.started.isEmpty()) {
            EXPECT_EQ(startedWith(), row.started);
        }
        EXPECT_EQ(ReadRegString(kOrviaKey, "OrviaDirectory"), "");
    }
}

}  // namespace
}  // namespace orvia
