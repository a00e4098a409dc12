/*
 * Parameterised tests check that the texture control group behaves the same in three effect
 * settings dialogs. Each row of kCases gives a dialog, a pointer to the TSettings member it edits,
 * the file it suggests from the program folder's Wallpaper folder, the tick-box caption and a
 * factory. The fixture builds the dialog through that factory. It hands the dialog a picture
 * opener that records every title it is asked with and answers with chosen_. Each test sets the
 * stored member, opens the dialog and drives the TexturePattern child's box, edit and browse
 * button. It then clicks OK or Cancel and reads the member back.
 */
#include "saver/config/dialogs/TdlgGetGridSize.h"
#include "saver/config/dialogs/TdlgMemoryWallSettings.h"
#include "saver/config/dialogs/TdlgMultiShowSettings.h"
#include "saver/config/dialogs/TdlgPileOfPix.h"
#include "saver/config/dialogs/TexturePattern.h"
#include "tests/saver/config/dialogs/DialogTestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace orvia {
namespace {

// Compared whole against every control's tooltip, so any change to the dialog's wording fails all
// three rows.
constexpr char kHint[] =
    "By default the background color you have specified for the screen saver is used as the background.  This option "
    "allows you to specify a texture file to use which will be tiled onto the background";

// One row per effect dialog: its texture setting, its suggested file and how it is made.
struct TextureCase {
    const char* dialog;
    // A pointer to member, so each test reads and writes its own dialog's field through
    // settings_.*GetParam().setting.
    QString TSettings::*setting;
    const char* suggested;
    const char* boxCaption;
    // Builds the dialog from the settings, the program folder and the picture opener, returned as
    // the base type the tests drive.
    std::function<std::unique_ptr<SettingsDialog>(TSettings&, const QString&, PictureOpener)> make;
};

const TextureCase kCases[] = {
    {"MultiShow", &TSettings::MultiShowBGFile, "Texture.jpg", "&Use texture file for background",
     [](TSettings& settings, const QString& folder, PictureOpener opener) -> std::unique_ptr<SettingsDialog> {
         // The grid-size callback answers with a default GridSelection, so no grid dialog is asked
         // for.
         return std::make_unique<TdlgMultiShowSettings>(settings, folder, std::move(opener),
                                                        [](int, int, int, int) { return GridSelection{}; });
     }},
    {"PileOfPix", &TSettings::PileOfPixBGFile, "Light Wood.jpg", "&Use texture file for background",
     [](TSettings& settings, const QString& folder, PictureOpener opener) -> std::unique_ptr<SettingsDialog> {
         return std::make_unique<TdlgPileOfPix>(settings, folder, std::move(opener));
     }},
    {"MemoryWall", &TSettings::MemoryWallBGFile, "Yellow Shaded Stripes.jpg", "&Use texture file for wallpaper",
     [](TSettings& settings, const QString& folder, PictureOpener opener) -> std::unique_ptr<SettingsDialog> {
         // The frame list names the one frame file the fixture puts in the program folder.
         return std::make_unique<TdlgMemoryWallSettings>(settings, QStringList{"Oak - 20.jpg"}, folder,
                                                         std::move(opener));
     }},
};

class TexturePatternTest : public test::SettingsDialogFixture, public ::testing::WithParamInterface<TextureCase> {
protected:
    // The folder must also hold each row's suggested wallpaper, since
    // MissingSuggestedFileLeavesTheEditEmpty asserts that removing it succeeds.
    TexturePatternTest() : folder_(test::MakeProgramFolder(QStringLiteral("texture"), {"Oak - 20.jpg"})) {}

    // Each call builds a new dialog from settings_ as it stands, so tests set the stored member
    // before opening.
    std::unique_ptr<SettingsDialog> open() {
        // An empty chosen_ stands for a cancelled browse; each title is kept so tests can count
        // how often the opener ran.
        return GetParam().make(settings_, folder_, [this](const QString& title) {
            titles_.append(title);
            return chosen_;
        });
    }
    // findChild returns the first TexturePattern below the dialog; every dialog in kCases is
    // expected to hold one.
    static TexturePattern& pattern(SettingsDialog& dialog) { return *dialog.findChild<TexturePattern*>(); }
    // Plain concatenation, so folder_ must end in a separator.
    QString suggested() const { return folder_ + "Wallpaper/" + GetParam().suggested; }

    QString folder_;
    // Starts empty, so every browse is cancelled until a test sets it.
    std::optional<QString> chosen_;
    QStringList titles_;
};

TEST_P(TexturePatternTest, NoStoredTextureOffersTheSuggestedFileUnticked) {
    settings_.*GetParam().setting = QString();
    auto dialog = open();
    TexturePattern& texture = pattern(*dialog);
    EXPECT_EQ(texture.useBox().text(), GetParam().boxCaption);
    EXPECT_EQ(texture.fileEdit().text(), suggested());
    EXPECT_FALSE(texture.useBox().isChecked());
    EXPECT_TRUE(texture.fileEdit().isReadOnly());
    for (QWidget* control : {static_cast<QWidget*>(&texture.useBox()), static_cast<QWidget*>(&texture.fileEdit()),
                             static_cast<QWidget*>(&texture.browseButton())}) {
        EXPECT_EQ(control->toolTip(), kHint);
    }
    dialog->okButton().click();
    EXPECT_EQ(settings_.*GetParam().setting, QString()) << "the suggestion is not used until ticked";
}

TEST_P(TexturePatternTest, TickingTheSuggestionStoresIt) {
    settings_.*GetParam().setting = QString();
    auto dialog = open();
    pattern(*dialog).useBox().setChecked(true);
    dialog->okButton().click();
    EXPECT_EQ(settings_.*GetParam().setting, suggested());
}

TEST_P(TexturePatternTest, StoredTextureIsShownTickedAndUntickingClearsIt) {
    settings_.*GetParam().setting = QStringLiteral("/pictures/cork.png");
    auto dialog = open();
    TexturePattern& texture = pattern(*dialog);
    EXPECT_EQ(texture.fileEdit().text(), "/pictures/cork.png");
    EXPECT_TRUE(texture.useBox().isChecked());
    texture.useBox().setChecked(false);
    dialog->okButton().click();
    EXPECT_EQ(settings_.*GetParam().setting, QString());
}

// The first browse runs with chosen_ empty and so is cancelled; the second picks a file.
TEST_P(TexturePatternTest, BrowseTicksTheBoxWithTheChosenFileAndCancelKeepsTheEdit) {
    settings_.*GetParam().setting = QString();
    auto dialog = open();
    TexturePattern& texture = pattern(*dialog);
    texture.browseButton().click();
    EXPECT_EQ(texture.fileEdit().text(), suggested()) << "a cancelled browse changes nothing";
    EXPECT_FALSE(texture.useBox().isChecked());
    chosen_ = QStringLiteral("/pictures/marble.jpg");
    texture.browseButton().click();
    EXPECT_EQ(texture.fileEdit().text(), "/pictures/marble.jpg");
    EXPECT_TRUE(texture.useBox().isChecked());
    // The cancelled browse reached the opener too, so two titles are recorded.
    EXPECT_EQ(titles_.size(), 2);
    dialog->okButton().click();
    EXPECT_EQ(settings_.*GetParam().setting, "/pictures/marble.jpg");
}

TEST_P(TexturePatternTest, MissingSuggestedFileLeavesTheEditEmpty) {
    settings_.*GetParam().setting = QString();
    // With the suggested file gone there is nothing to offer, and the edit stays empty rather than
    // naming a missing file.
    ASSERT_TRUE(QFile::remove(suggested()));
    auto dialog = open();
    EXPECT_EQ(pattern(*dialog).fileEdit().text(), QString());
    EXPECT_FALSE(pattern(*dialog).useBox().isChecked());
}

TEST_P(TexturePatternTest, CancelKeepsTheStoredTexture) {
    settings_.*GetParam().setting = QStringLiteral("/pictures/cork.png");
    auto dialog = open();
    pattern(*dialog).useBox().setChecked(false);
    // Cancel writes nothing back, even though the box was unticked first.
    dialog->cancelButton().click();
    EXPECT_EQ(settings_.*GetParam().setting, "/pictures/cork.png");
}

// Each row's dialog name becomes the test name's suffix, e.g.
// EffectDialogs/TexturePatternTest.CancelKeepsTheStoredTexture/MemoryWall.
INSTANTIATE_TEST_SUITE_P(EffectDialogs, TexturePatternTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.dialog); });

}  // namespace
}  // namespace orvia
