/*
 * Tests the Memory Wall settings dialog. Each test builds the dialog against a generated program
 * folder of frame images, together with the fixture's settings and message capture. Tests edit the
 * frame list, spin boxes and pan-speed combo, then press OK or Cancel and check what reached the
 * settings and the frames() result. A final group checks FrameDisplayName, which turns a frame's
 * file name into the label shown in the list.
 */
#include "saver/config/dialogs/TdlgMemoryWallSettings.h"
#include "tests/saver/config/dialogs/DialogTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

namespace orvia {
namespace {

const QString kNoFrames = QStringLiteral("You have not selected any picture frames.");

class MemoryWallSettingsTest : public test::SettingsDialogFixture {
protected:
    // The callback passed in always answers with an empty optional. Showing the dialog and
    // processing events lets its on-show work, such as the empty-folder error, run before the test
    // inspects anything.
    std::unique_ptr<TdlgMemoryWallSettings> open(const QStringList& frames) {
        auto dialog = std::make_unique<TdlgMemoryWallSettings>(settings_, frames, folder_,
                                                               [](const QString&) { return std::optional<QString>(); });
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    // Each row is rendered as its text plus " [x]" or " [ ]", so one comparison checks both the
    // order and the ticks.
    static QStringList listed(TdlgMemoryWallSettings& dialog) {
        QStringList names;
        for (int row = 0; row < dialog.frameList().count(); ++row) {
            const QListWidgetItem* item = dialog.frameList().item(row);
            names.append(item->text() + (item->checkState() == Qt::Checked ? " [x]" : " [ ]"));
        }
        return names;
    }

    // Every test starts with these four frame files, and each test can replace the folder before
    // calling open.
    QString folder_ = test::MakeProgramFolder(QStringLiteral("wall"),
                                              {"Oak Frame - 25.jpg", "broken - 10.jpg", "Gilt-30.png", "Ash - 12.JPG"});
};

TEST_F(MemoryWallSettingsTest, ListsEveryFrameOfTheFolderTickingTheFrameList) {
    auto dialog = open({"Oak Frame - 25.jpg", "ash - 12.jpg", "Gone - 5.jpg"});
    EXPECT_EQ(dialog->windowTitle(), "Memory Wall Effect Settings");
    // The order is by file name with upper case before lower case, so "broken" comes last. Ticking
    // matches names case-insensitively, which lets "ash - 12.jpg" tick "Ash - 12.JPG".
    EXPECT_EQ(listed(*dialog), (QStringList{"Ash [x]", "Gilt [ ]", "Oak Frame [x]", "broken [ ]"}))
        << "display names in file-name order; a frame missing from the folder is not listed";
    EXPECT_TRUE(messageTexts(MessageIcon::Error).isEmpty());
}

TEST_F(MemoryWallSettingsTest, OkStoresTheTickedFramesInListOrderAndTheValues) {
    settings_.MemoryWallImageSize = 80;
    settings_.MemoryWallMaxBAndW = 5;
    auto dialog = open({"Oak Frame - 25.jpg"});
    EXPECT_EQ(dialog->imageSize().value(), 80);
    EXPECT_EQ(dialog->blackAndWhite().value(), 5);
    // Rows are Ash, Gilt, Oak Frame, broken. Ticking Gilt before Ash still yields frames() in list
    // order.
    dialog->frameList().item(1)->setCheckState(Qt::Checked);
    dialog->frameList().item(0)->setCheckState(Qt::Checked);
    // Both spins move in steps of 5: image size goes from 80 to 75 and black-and-white from 5 to
    // 10. "Very Slow" stores a duration of 6000.
    dialog->imageSize().stepDown();
    dialog->blackAndWhite().stepUp();
    dialog->panSpeed().setCurrentText("Very Slow");
    dialog->okButton().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->frames(), (QStringList{"Ash - 12.JPG", "Gilt-30.png", "Oak Frame - 25.jpg"}));
    EXPECT_EQ(settings_.MemoryWallImageSize, 75);
    EXPECT_EQ(settings_.MemoryWallMaxBAndW, 10);
    EXPECT_EQ(settings_.MemoryWallTransDuration, 6000);
}

TEST_F(MemoryWallSettingsTest, NoTickedFrameIsRefusedAndTheDialogStaysOpen) {
    settings_.MemoryWallImageSize = 80;
    auto dialog = open({"Oak Frame - 25.jpg"});
    // Row 2 is Oak Frame, the only ticked frame, so after this nothing is ticked. OK is then
    // refused, with no settings written and frames() unchanged.
    dialog->frameList().item(2)->setCheckState(Qt::Unchecked);
    dialog->imageSize().setValue(20);
    dialog->okButton().click();
    EXPECT_EQ(messageTexts(MessageIcon::Information), QStringList{kNoFrames});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(settings_.MemoryWallImageSize, 80) << "nothing is stored";
    EXPECT_EQ(dialog->frames(), QStringList{"Oak Frame - 25.jpg"});
}

TEST_F(MemoryWallSettingsTest, PanSpeedShowsTheStoredDurationOrNormal) {
    const struct {
        int stored;
        const char* shown;
        int saved;
    } cases[] = {
        {1000, "Very Fast", 1000}, {2000, "Fast", 2000},      {3000, "Normal", 3000},
        {4500, "Slow", 4500},      {6000, "Very Slow", 6000}, {2500, "Normal", 3000},
    };
    // A stored duration with no matching entry, such as 2500, is shown as Normal and saved back as
    // 3000.
    for (const auto& [stored, shown, saved] : cases) {
        settings_.MemoryWallTransDuration = stored;
        auto dialog = open({"Ash - 12.JPG"});
        EXPECT_EQ(dialog->panSpeed().currentText(), shown) << stored;
        EXPECT_EQ(dialog->panSpeed().toolTip(), "The speed at which Orvia will scroll from one photo to the next");
        dialog->okButton().click();
        EXPECT_EQ(settings_.MemoryWallTransDuration, saved);
    }
}

TEST_F(MemoryWallSettingsTest, ChoosingAFrameShowsItAndAnUnreadableOneClearsThePreview) {
    auto dialog = open({"Ash - 12.JPG"});
    dialog->frameList().setCurrentRow(0);
    ASSERT_FALSE(dialog->framePreview().pixmap().isNull());
    EXPECT_EQ(dialog->framePreview().pixmap().width(), 200) << "fitted to the view";
    // Row 3 is the file named broken. Selecting it leaves a null pixmap rather than an error, and
    // OK still accepts.
    dialog->frameList().setCurrentRow(3);
    EXPECT_TRUE(dialog->framePreview().pixmap().isNull());
    dialog->okButton().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << "the dialog stays usable";
}

// With no frame files, the error is raised on show. OK then meets the no-frames check, and Cancel
// leaves the frames as they were passed in.
TEST_F(MemoryWallSettingsTest, EmptyFramesFolderIsReportedOnShow) {
    folder_ = test::MakeProgramFolder(QStringLiteral("noframes"), {});
    auto dialog = open({"Ash - 12.JPG"});
    EXPECT_EQ(dialog->frameList().count(), 0);
    EXPECT_EQ(messageTexts(MessageIcon::Error), QStringList{"No frames were found.  Please reinstall Orvia."});
    dialog->okButton().click();
    EXPECT_EQ(messageTexts(MessageIcon::Information), QStringList{kNoFrames});
    dialog->cancelButton().click();
    EXPECT_EQ(dialog->frames(), QStringList{"Ash - 12.JPG"});
}

// The display name is the text before the first dash, with surrounding spaces trimmed. A name
// without a dash loses only its extension.
TEST(FrameDisplayNameTest, NameUpToTheFirstDash) {
    EXPECT_EQ(FrameDisplayName("Oak Frame - 25.jpg"), "Oak Frame");
    EXPECT_EQ(FrameDisplayName("Gilt-30.png"), "Gilt");
    EXPECT_EQ(FrameDisplayName("Plain.png"), "Plain");
}

}  // namespace
}  // namespace orvia
