/*
 * Opens each settings dialog over the program's own folder and checks its layout. Each dialog must
 * have a fixed size that fits 1366 x 768, be centred on its owner window and make OK the default
 * button. Every input control must be reachable with Tab, Esc must reject and Return on OK must
 * accept. Screenshots are saved into the source tree. The kDialogs rows feed the parameterised
 * fixture: each row's make builds its dialog from the fixture's settings and owner window, and
 * open() shows it and processes events so the geometry is settled before anything is measured.
 */
#include "saver/config/dialogs/TdlgGetGridSize.h"
#include "saver/config/dialogs/TdlgMemoryWallSettings.h"
#include "saver/config/dialogs/TdlgMultiShowSettings.h"
#include "saver/config/dialogs/TdlgOptions.h"
#include "saver/config/dialogs/TdlgPileOfPix.h"
#include "saver/effects/FrameList.h"
#include "tests/saver/config/dialogs/DialogTestSupport.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace orvia {
namespace {

// Ends in a slash, so "Wallpaper/..." and "Frames/" can be appended directly.
const QString kProgramFolder = QStringLiteral(ORVIA_PROGRAM_DIR "/");

// Callbacks with no visible effect: no toolbar chosen, formats returned unchanged, cache clearing
// reported as done, no data folder chosen and saving does nothing.
AdvancedOptionsActions NoActions() {
    return {.toolbarChosen = [] { return false; },
            .expandFormats = [](const FormatSettings& current) { return current; },
            .clearCaches = [] { return true; },
            .chooseDataFolder = [](const QString&) { return std::optional<QString>(); },
            .saveAll = [] {}};
}

// A picture chooser that never picks anything.
std::optional<QString> NoPicture(const QString&) {
    return std::nullopt;
}

// One row per dialog: how it is made over the program's own folder, and its screenshot.
struct DialogCase {
    const char* name;
    const char* screenshot;
    std::function<std::unique_ptr<SettingsDialog>(TSettings&, QWidget*)> make;
};

// The MemoryWall row loads its frames from the program's Frames folder and selects the second row
// before the dialog is shown.
const DialogCase kDialogs[] = {
    {"MultiShow", "multishow-settings.png",
     [](TSettings& settings, QWidget* owner) -> std::unique_ptr<SettingsDialog> {
         return std::make_unique<TdlgMultiShowSettings>(settings, kProgramFolder, &NoPicture,
                                                        &TdlgGetGridSize::ShowGridSelection, owner);
     }},
    {"PileOfPix", "pile-settings.png",
     [](TSettings& settings, QWidget* owner) -> std::unique_ptr<SettingsDialog> {
         return std::make_unique<TdlgPileOfPix>(settings, kProgramFolder, &NoPicture, owner);
     }},
    {"MemoryWall", "memory-wall-settings.png",
     [](TSettings& settings, QWidget* owner) -> std::unique_ptr<SettingsDialog> {
         auto dialog = std::make_unique<TdlgMemoryWallSettings>(
             settings, LoadFrameList(QString(), kProgramFolder + "Frames/"), kProgramFolder, &NoPicture, owner);
         dialog->frameList().setCurrentRow(1);
         return dialog;
     }},
    {"Options", "advanced-options.png",
     [](TSettings& settings, QWidget* owner) -> std::unique_ptr<SettingsDialog> {
         return std::make_unique<TdlgOptions>(settings, kProgramFolder, NoActions(), owner);
     }},
};

// The controls a keyboard user must be able to reach with Tab.
bool TakesInput(const QWidget* widget) {
    // A widget counts as a control only if it is one of these classes, so labels and group boxes
    // are not expected in the Tab chain.
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QListWidget*>(widget);
}

class SettingsDialogLayoutTest : public test::SettingsDialogFixture, public ::testing::WithParamInterface<DialogCase> {
protected:
    // Fills the format lists and paths that the dialogs display, then shows the owner at 120,40
    // with size 1000 x 700, so the centring check has a known centre to compare against.
    SettingsDialogLayoutTest() {
        settings_.MemoryWallBGFile = kProgramFolder + "Wallpaper/Yellow Shaded Stripes.jpg";
        settings_.formats.ImageFormat = QStringLiteral("*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.tif;*.tiff;");
        settings_.formats.VideoFormat = QStringLiteral("*.mp4;*.avi;*.mkv;");
        settings_.formats.SoundFormat = QStringLiteral("*.mp3;*.wav;*.ogg;*.flac;");
        settings_.formats.TextFormat = QStringLiteral("*.txt;*.ini;*.log;");
        settings_.formats.OfficeFormat = QStringLiteral("*.pdf;*.htm;*.html;");
        settings_.DataPath = QStringLiteral("/home/user/.local/share/Orvia/");
        owner_.setWindowTitle(QStringLiteral("Orvia Multimedia Screen Saver"));
        owner_.setGeometry(120, 40, 1000, 700);
        owner_.show();
    }

    std::unique_ptr<SettingsDialog> open() {
        auto dialog = GetParam().make(settings_, &owner_);
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }

    // Tabs through the dialog from OK until the focus comes back to it.
    static QList<QWidget*> tabChain(SettingsDialog& dialog) {
        QList<QWidget*> reached;
        dialog.okButton().setFocus();
        // Gives up after 100 presses if the focus never returns to OK; reached then holds whatever
        // the presses visited, repeats included.
        for (int step = 0; step < 100; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            if (focused == &dialog.okButton()) {
                break;
            }
            reached.append(focused);
        }
        return reached;
    }

    QWidget owner_;
};

TEST_P(SettingsDialogLayoutTest, FixedSizeFitsTheSmallScreenCentredOnItsWindow) {
    auto dialog = open();
    const QRect frame = dialog->frameGeometry();
    EXPECT_LE(frame.width(), 1366);
    EXPECT_LE(frame.height(), 768);
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "the user cannot resize it";
    // The centres may differ by at most 2 in Manhattan length: an offset of (1,1) passes and (2,1)
    // fails.
    EXPECT_LE((frame.center() - owner_.frameGeometry().center()).manhattanLength(), 2)
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " geometry "
        << dialog->geometry().x() << "," << dialog->geometry().y();
    EXPECT_TRUE(dialog->okButton().isDefault());
}

TEST_P(SettingsDialogLayoutTest, EveryControlIsReachedWithTabAndTheKeysAnswer) {
    auto dialog = open();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const QList<QWidget*> reached = tabChain(*dialog);
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        // A spin box's own edit takes the focus through the spin box.
        const bool part = qobject_cast<QAbstractSpinBox*>(control->parentWidget()) != nullptr;
        if (TakesInput(control) && !part && control->isVisible() && control->isEnabled() &&
            control->focusPolicy() != Qt::NoFocus && control != &dialog->okButton()) {
            EXPECT_TRUE(reached.contains(control))
                << control->objectName().toStdString() << " " << control->metaObject()->className();
        }
    }
    // Esc closes the first dialog, so a second one is opened to check that Return on OK accepts.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    auto confirmed = open();
    confirmed->okButton().setFocus();
    QTest::keyClick(&confirmed->okButton(), Qt::Key_Return);
    EXPECT_EQ(confirmed->result(), QDialog::Accepted);
}

TEST_P(SettingsDialogLayoutTest, Screenshot) {
    auto dialog = open();
    const QString folder = QStringLiteral(ORVIA_SOURCE_DIR "/tests/saver/config/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage shot = dialog->grab().toImage();
    EXPECT_TRUE(shot.save(folder + "/" + GetParam().screenshot));
    // Only a dialog holding a tab widget gets its pages 1 and 2 captured as well.
    if (auto* options = dialog->findChild<QTabWidget*>()) {
        for (const auto& [page, name] :
             {std::pair{1, "advanced-options-file-types.png"}, std::pair{2, "advanced-options-advanced.png"}}) {
            options->setCurrentIndex(page);
            EXPECT_TRUE(dialog->grab().toImage().save(folder + "/" + name));
        }
    }
}

// Names each instance after its row, for example
// Dialogs/SettingsDialogLayoutTest.Screenshot/Options.
INSTANTIATE_TEST_SUITE_P(Dialogs, SettingsDialogLayoutTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& row) { return std::string(row.param.name); });

// Captures the grid picker built with the arguments 4 and 3 into the same screenshot folder.
TEST(GridPickerScreenshot, Screenshot) {
    TdlgGetGridSize picker(4, 3);
    picker.show();
    const QString folder = QStringLiteral(ORVIA_SOURCE_DIR "/tests/saver/config/screenshots");
    EXPECT_TRUE(picker.grab().toImage().save(folder + "/grid-size-picker.png"));
}

}  // namespace
}  // namespace orvia
