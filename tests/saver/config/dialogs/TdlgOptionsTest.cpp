/*
 * Drives the advanced options dialog through its controls and checks what reaches the shared
 * settings record. The fixture stores image and video formats and a data folder, then builds the
 * dialog with callbacks that only record their calls: the toolbar answer, a format expansion that
 * appends one video pattern, cache clears with a chosen outcome, a folder picker with a preset
 * answer, and a save counter. Each test sets fields of settings_ before open(), because the dialog
 * reads them when it is built. It then edits controls, clicks OK or Cancel, and compares the
 * record and the recorded message boxes.
 */
#include "platform/RecordingUrlOpener.h"
#include "saver/config/dialogs/TdlgOptions.h"
#include "saver/config/dialogs/ThumbnailSample.h"
#include "tests/saver/config/dialogs/DialogTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace orvia {
namespace {

// The exact text of the information box shown when sensitivity moves while the toolbar is chosen;
// it is compared whole, so any change of wording in the dialog must be made here too.
const QString kToolbarNote = QStringLiteral(
    "Mouse movement will not close the screen saver when you are using the Toolbar option, so this setting is not "
    "relevant.");

class AdvancedOptionsTest : public test::SettingsDialogFixture {
protected:
    AdvancedOptionsTest() {
        // The toolbar note is remembered for the rest of the run, so it is forgotten here before
        // each test; without this, a test that ran earlier would suppress the note.
        TdlgOptions::forgetToolbarNote();
        settings_.formats.ImageFormat = QStringLiteral("*.jpg;*.png;");
        settings_.formats.VideoFormat = QStringLiteral("*.mp4;");
        settings_.DataPath = QStringLiteral("/home/user/Orvia/");
    }

    // Each call builds a new dialog over the same settings_ and the same recorder fields, so
    // counters and answers carry over when a test opens a second dialog.
    std::unique_ptr<TdlgOptions> open() {
        AdvancedOptionsActions actions{
            .toolbarChosen = [this] { return toolbar_; },
            .expandFormats =
                [](const FormatSettings& current) {
                    // Copies the current formats and appends one video pattern, so a click is
                    // visible in the result: "*.mp4;" becomes "*.mp4;*.mkv;".
                    FormatSettings expanded = current;
                    expanded.VideoFormat += QStringLiteral("*.mkv;");
                    return expanded;
                },
            .clearCaches =
                [this] {
                    // Counts every clear and returns cacheClears_, which lets a test turn the next
                    // clear into a failure.
                    ++clears_;
                    return cacheClears_;
                },
            .chooseDataFolder =
                [this](const QString& current) {
                    // Logs the folder the dialog starts the pick from and returns chosenFolder_,
                    // which is empty unless a test sets it.
                    foldersAskedFrom_.append(current);
                    return chosenFolder_;
                },
            .saveAll = [this] { ++saves_; },
        };
        auto dialog =
            std::make_unique<TdlgOptions>(settings_, QStringLiteral(ORVIA_PROGRAM_DIR "/"), std::move(actions));
        dialog->show();
        return dialog;
    }

    // Recorder state read by the callbacks: toolbar_ answers whether the toolbar is chosen,
    // cacheClears_ is the result of a clear, clears_ and saves_ count calls, chosenFolder_ is the
    // picker's answer, and foldersAskedFrom_ lists where each pick started.
    bool toolbar_ = false;
    bool cacheClears_ = true;
    int clears_ = 0;
    int saves_ = 0;
    std::optional<QString> chosenFolder_;
    QStringList foldersAskedFrom_;
};

TEST_F(AdvancedOptionsTest, ShowsTheStoredSettingsOnTheFirstTab) {
    settings_.ThumbnailWidth = 120;
    settings_.ThumbnailHeight = 60;
    settings_.ImageDisplayWidth = 400;
    settings_.ImageDisplayHeight = 300;
    settings_.HideFileExt = true;
    settings_.ShowHiddenFiles = true;
    settings_.UseMouseWheel = false;
    settings_.Sensitivity = 12;
    settings_.DiskCacheMaxCount = 1000;
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Advanced Options");
    EXPECT_EQ(dialog->pages().currentIndex(), 0);
    EXPECT_EQ(dialog->pages().tabPosition(), QTabWidget::West);
    EXPECT_EQ(dialog->thumbnailWidth().value(), 120);
    EXPECT_EQ(dialog->thumbnailHeight().value(), 60);
    // The caption repeats the stored width and height; the small thumbnail frame is checked at its
    // exact pixel size.
    EXPECT_EQ(dialog->sample().caption(), "(120,60)");
    EXPECT_EQ(dialog->sample().smallThumbFrame().size(), QSize(57, 27));
    EXPECT_EQ(dialog->largeWidth().value(), 400);
    EXPECT_EQ(dialog->largeHeight().value(), 300);
    EXPECT_FALSE(dialog->showExtensions().isChecked()) << "the inverse of HideFileExt";
    EXPECT_TRUE(dialog->showHidden().isChecked());
    EXPECT_EQ(dialog->formatEdit(0).text(), "*.jpg;*.png;");
    EXPECT_EQ(dialog->formatEdit(1).text(), "*.mp4;");
    EXPECT_TRUE(dialog->formatEdit(0).isReadOnly());
    EXPECT_FALSE(dialog->mouseWheel().isChecked());
    EXPECT_EQ(dialog->sensitivity().value(), 12);
    // A stored count of 1000 matches the "High" entry exactly.
    EXPECT_EQ(dialog->diskCache().currentText(), "High (1000 Thumbnails)");
    EXPECT_EQ(dialog->dataFolder().text(), "/home/user/Orvia/");
}

TEST_F(AdvancedOptionsTest, OkStoresEveryEditAndSavesCancelStoresNothing) {
    // The same edits run twice, first closed with Cancel and then with OK; the second pass
    // therefore also shows that the cancelled pass left settings_ untouched.
    for (const bool confirm : {false, true}) {
        const TSettings before = settings_;
        auto dialog = open();
        EXPECT_EQ(dialog->largeHeight().value(), 300) << "a size never stored shows the grid's own";
        dialog->thumbnailWidth().setValue(150);
        dialog->largeWidth().setValue(525);
        dialog->showExtensions().setChecked(false);
        dialog->showHidden().setChecked(true);
        dialog->expandButton().click();
        dialog->mouseWheel().setChecked(false);
        dialog->onlyEsc().setChecked(true);
        dialog->sensitivity().setValue(18);
        dialog->diskCache().setCurrentText("Unlimited Storage");
        // Set before the click so that the folder callback answers with it.
        chosenFolder_ = QStringLiteral("/data/elsewhere/");
        dialog->specifyButton().click();
        (confirm ? dialog->okButton() : dialog->cancelButton()).click();
        if (!confirm) {
            EXPECT_EQ(settings_.ThumbnailWidth, before.ThumbnailWidth);
            EXPECT_EQ(settings_.formats.VideoFormat, before.formats.VideoFormat);
            EXPECT_EQ(settings_.DataPath, before.DataPath);
            EXPECT_EQ(saves_, 0);
            continue;
        }
        EXPECT_EQ(settings_.ThumbnailWidth, 150);
        EXPECT_EQ(settings_.ImageDisplayWidth, 525);
        EXPECT_EQ(settings_.ImageDisplayHeight, -1) << "a size never stored stays the grid's own";
        EXPECT_TRUE(settings_.HideFileExt);
        EXPECT_TRUE(settings_.ShowHiddenFiles);
        EXPECT_EQ(settings_.formats.VideoFormat, "*.mp4;*.mkv;");
        EXPECT_FALSE(settings_.UseMouseWheel);
        EXPECT_TRUE(settings_.OnlyEscCanCancelSS);
        EXPECT_EQ(settings_.Sensitivity, 18);
        // "Unlimited Storage" is stored as 9999.
        EXPECT_EQ(settings_.DiskCacheMaxCount, 9999);
        EXPECT_EQ(settings_.DataPath, "/data/elsewhere/");
        EXPECT_EQ(saves_, 1) << "OK saves every setting at once";
    }
    // The picker opened once in each pass and started from the stored folder both times, because
    // Cancel had left it unchanged.
    EXPECT_EQ(foldersAskedFrom_, (QStringList{"/home/user/Orvia/", "/home/user/Orvia/"}));
}

TEST_F(AdvancedOptionsTest, UnlistedCacheSizeShowsTypicalAndStoresIt) {
    settings_.DiskCacheMaxCount = 750;
    auto dialog = open();
    // 750 matches no entry, so the combo falls back to the 500 entry, and OK writes 500 back over
    // the stored 750.
    EXPECT_EQ(dialog->diskCache().currentText(), "Typical (500 Thumbnails)");
    dialog->okButton().click();
    EXPECT_EQ(settings_.DiskCacheMaxCount, 500);
}

// Stored values outside the controls' ranges are clamped on showing and written back clamped:
// width 20 becomes 40, height 500 becomes 200, display width 5000 becomes 1000, display height 50
// becomes 100, and sensitivity 1 becomes 3.
TEST_F(AdvancedOptionsTest, RangesClamp) {
    settings_.ThumbnailWidth = 20;
    settings_.ThumbnailHeight = 500;
    settings_.ImageDisplayWidth = 5000;
    settings_.ImageDisplayHeight = 50;
    settings_.Sensitivity = 1;
    auto dialog = open();
    dialog->okButton().click();
    EXPECT_EQ(settings_.ThumbnailWidth, 40);
    EXPECT_EQ(settings_.ThumbnailHeight, 200);
    EXPECT_EQ(settings_.ImageDisplayWidth, 1000);
    EXPECT_EQ(settings_.ImageDisplayHeight, 100);
    EXPECT_EQ(settings_.Sensitivity, 3);
}

TEST_F(AdvancedOptionsTest, DefaultButtonAndSliderPagesSizeTheSample) {
    auto dialog = open();
    dialog->thumbnailWidth().setValue(180);
    dialog->thumbnailHeight().setValue(150);
    EXPECT_EQ(dialog->sample().caption(), "(180,150)");
    dialog->defaultButton().click();
    // Default resets the size to 92 by 84, and one page step then moves the width from 92 to 102,
    // a page step of 10.
    EXPECT_EQ(dialog->sample().caption(), "(92,84)");
    EXPECT_EQ(dialog->defaultButton().toolTip(), "Set the thumbnail to the default size");
    dialog->thumbnailWidth().triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog->thumbnailWidth().value(), 102);
    EXPECT_EQ(dialog->largeWidth().singleStep(), 25);
}

TEST_F(AdvancedOptionsTest, OnlyEscDisablesTheSensitivityControls) {
    auto dialog = open();
    // The sensitivity controls sit on the third tab, so its labels are searched for the More and
    // Less captions.
    dialog->pages().setCurrentIndex(2);
    dialog->onlyEsc().setChecked(true);
    EXPECT_FALSE(dialog->sensitivity().isEnabled());
    const QList<QLabel*> labels = dialog->pages().widget(2)->findChildren<QLabel*>();
    for (const QString caption : {"More", "Less"}) {
        const auto label = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == caption; });
        ASSERT_NE(label, labels.end());
        EXPECT_FALSE((*label)->isEnabled()) << caption.toStdString();
    }
    dialog->onlyEsc().setChecked(false);
    EXPECT_TRUE(dialog->sensitivity().isEnabled());
}

// Two moves in one dialog give one note, and a move in a second dialog gives none; the note is
// forgotten only when the fixture is constructed.
TEST_F(AdvancedOptionsTest, SensitivityWithTheToolbarIsExplainedOncePerRun) {
    toolbar_ = true;
    settings_.Sensitivity = 14;
    auto dialog = open();
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << "showing the stored sensitivity is no move";
    dialog->sensitivity().setValue(7);
    dialog->sensitivity().setValue(9);
    EXPECT_EQ(messageTexts(MessageIcon::Information), QStringList{kToolbarNote});
    dialog->cancelButton().click();
    auto again = open();
    again->sensitivity().setValue(11);
    EXPECT_EQ(messageTexts(MessageIcon::Information).size(), 1) << "once per program run";
}

TEST_F(AdvancedOptionsTest, SensitivityWithoutTheToolbarSaysNothing) {
    auto dialog = open();
    dialog->sensitivity().setValue(7);
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

TEST_F(AdvancedOptionsTest, ClearCacheReportsAFailure) {
    auto dialog = open();
    // The first clear succeeds without a warning; after cacheClears_ turns false, the second clear
    // warns, and both clears reached the callback.
    dialog->clearCacheButton().click();
    EXPECT_TRUE(messageTexts(MessageIcon::Warning).isEmpty());
    cacheClears_ = false;
    dialog->clearCacheButton().click();
    EXPECT_EQ(clears_, 2);
    EXPECT_EQ(messageTexts(MessageIcon::Warning), QStringList{"Cache Clear Error!"});
}

TEST_F(AdvancedOptionsTest, HelpOpensTheAdvancedOptionsPage) {
    RecordingUrlOpener browser;
    // For this scope, opened URLs go to the recorder instead of a browser.
    const UrlOpener::Override useBrowser(browser);
    auto dialog = open();
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
    ASSERT_EQ(browser.openedUrls().size(), 1);
    // Only the end of the URL is checked, so the location of the program folder does not matter;
    // clicking Help also leaves the dialog open.
    EXPECT_TRUE(browser.openedUrls()[0].toString().endsWith("/help/ORVIAAdvanced_Options.htm"));
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << "the page is there";
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace orvia
