/*
 * Checks the photo pile settings dialog against the shared settings record. Its four spin boxes
 * show the stored values, step by 5, clamp values outside their ranges, and write back only on OK.
 * Each test sets fields before open(), because the dialog reads them when it is built.
 */
#include "saver/config/dialogs/TdlgPileOfPix.h"
#include "tests/saver/config/dialogs/DialogTestSupport.h"

#include <QSpinBox>

namespace orvia {
namespace {

class PileOfPixTest : public test::SettingsDialogFixture {
protected:
    std::unique_ptr<TdlgPileOfPix> open() {
        // The folder callback always answers with an empty optional.
        auto dialog = std::make_unique<TdlgPileOfPix>(settings_, folder_,
                                                      [](const QString&) { return std::optional<QString>(); });
        dialog->show();
        return dialog;
    }

    // An empty program folder made for this fixture.
    QString folder_ = test::MakeProgramFolder(QStringLiteral("pile"), {});
};

TEST_F(PileOfPixTest, ShowsTheStoredSettingsAndOkStoresTheEdits) {
    settings_.PileOfPixImageSize = 40;
    settings_.PileOfPixMaxRotate = 30;
    settings_.PileOfPixMaxBAndW = 15;
    settings_.MaximumPileOfPix = 100;
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Photo Pile Settings");
    EXPECT_EQ(dialog->imageSize().value(), 40);
    EXPECT_EQ(dialog->maxRotate().value(), 30);
    EXPECT_EQ(dialog->blackAndWhite().value(), 15);
    EXPECT_EQ(dialog->maximumPhotos().value(), 100);
    // One step each: up adds 5 and down takes 5 away, so 40 becomes 45 and 30 becomes 25.
    dialog->imageSize().stepUp();
    dialog->maxRotate().stepDown();
    dialog->blackAndWhite().stepUp();
    dialog->maximumPhotos().stepUp();
    dialog->okButton().click();
    EXPECT_EQ(settings_.PileOfPixImageSize, 45) << "every spin steps by 5";
    EXPECT_EQ(settings_.PileOfPixMaxRotate, 25);
    EXPECT_EQ(settings_.PileOfPixMaxBAndW, 20);
    EXPECT_EQ(settings_.MaximumPileOfPix, 105);
}

TEST_F(PileOfPixTest, RangesClampWhatIsShownAndStored) {
    // Each row holds stored values and what OK writes back: values below range rise to the minimum
    // (size 10, rotation 0, share 0, maximum 1), and values above range fall to the maximum (size
    // 90, rotation 180, share 100, maximum 5000).
    const struct {
        int size, rotate, share, maximum;
        int shownSize, shownRotate, shownShare, shownMaximum;
    } cases[] = {
        {5, -10, -1, 0, 10, 0, 0, 1},
        {95, 200, 130, 9000, 90, 180, 100, 5000},
    };
    for (const auto& row : cases) {
        settings_.PileOfPixImageSize = row.size;
        settings_.PileOfPixMaxRotate = row.rotate;
        settings_.PileOfPixMaxBAndW = row.share;
        settings_.MaximumPileOfPix = row.maximum;
        auto dialog = open();
        dialog->okButton().click();
        EXPECT_EQ(settings_.PileOfPixImageSize, row.shownSize);
        EXPECT_EQ(settings_.PileOfPixMaxRotate, row.shownRotate);
        EXPECT_EQ(settings_.PileOfPixMaxBAndW, row.shownShare);
        EXPECT_EQ(settings_.MaximumPileOfPix, row.shownMaximum);
    }
}

TEST_F(PileOfPixTest, HintsExplainEachValue) {
    auto dialog = open();
    // The long hints are checked by their first words only; the rotation hint is compared whole,
    // including its CR LF line break.
    EXPECT_TRUE(dialog->imageSize().toolTip().startsWith("Specifies the maximum size of displayed images as a ratio"));
    EXPECT_EQ(dialog->maxRotate().toolTip(),
              "Images will be displayed slightly rotated by a random amount.  Specify the maximum rotation angle "
              "here.\r\nSpecify Zero if you do NOT want your images to be rotated");
    EXPECT_TRUE(dialog->blackAndWhite().toolTip().startsWith("This setting allows you to specify that a certain"));
    EXPECT_EQ(dialog->maximumPhotos().toolTip(),
              "The number of images that will be shown before the screen is cleared");
}

TEST_F(PileOfPixTest, CancelKeepsEverything) {
    settings_.MaximumPileOfPix = 100;
    auto dialog = open();
    // An edit followed by Cancel leaves the stored 100.
    dialog->maximumPhotos().setValue(7);
    dialog->cancelButton().click();
    EXPECT_EQ(settings_.MaximumPileOfPix, 100);
}

}  // namespace
}  // namespace orvia
