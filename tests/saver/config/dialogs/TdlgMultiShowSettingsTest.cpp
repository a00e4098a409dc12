/*
 * Tests the Multiple Slideshow settings dialog. It shows four stored values (grid width, grid
 * height, highlight and shadow) and writes them back only on OK. The grid-size picker is injected
 * as a callback, so a test can record each call and hand back a prepared GridSelection without any
 * popup. This shows where the dialog opens the picker, what it presets and how the answer reaches
 * the spins.
 */
#include "saver/config/dialogs/TdlgGetGridSize.h"
#include "saver/config/dialogs/TdlgMultiShowSettings.h"
#include "tests/saver/config/dialogs/DialogTestSupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace orvia {
namespace {

class MultiShowSettingsTest : public test::SettingsDialogFixture {
protected:
    // Every test starts from a 4 × 3 grid with highlighting off and shadows on.
    MultiShowSettingsTest() {
        settings_.SSMultiHorz = 4;
        settings_.SSMultiVert = 3;
        settings_.ShowPositionInMultiShow = false;
        settings_.MultiShowShadow = true;
    }

    // The picker callback appends the position and preset it was given to asked_, then returns
    // whatever answer_ holds at that moment.
    std::unique_ptr<TdlgMultiShowSettings> open() {
        auto dialog = std::make_unique<TdlgMultiShowSettings>(
            settings_, folder_, [](const QString&) { return std::optional<QString>(); },
            [this](int x, int y, int rows, int columns) {
                asked_.append({x, y, rows, columns});
                return answer_;
            });
        dialog->show();
        return dialog;
    }

    struct PickerCall {
        int x, y, rows, columns;
    };
    QString folder_ = test::MakeProgramFolder(QStringLiteral("multishow"), {});
    QList<PickerCall> asked_;
    GridSelection answer_;
};

TEST_F(MultiShowSettingsTest, ShowsTheStoredSettingsAndOkStoresTheEdits) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Multiple Slideshow Settings");
    EXPECT_EQ(dialog->horizontal().value(), 4);
    EXPECT_EQ(dialog->vertical().value(), 3);
    EXPECT_FALSE(dialog->highlight().isChecked());
    EXPECT_TRUE(dialog->shadows().isChecked());
    EXPECT_EQ(dialog->highlight().toolTip(),
              "If this is set then the most recently displayed image is shown with a red border");
    EXPECT_EQ(dialog->shadows().toolTip(),
              "Displays a shadow around each of the images displayed\r\nNote: The shadow "
              "will not be visible if your background is black");
    dialog->horizontal().setValue(7);
    dialog->vertical().setValue(2);
    dialog->highlight().setChecked(true);
    dialog->shadows().setChecked(false);
    dialog->okButton().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings_.SSMultiHorz, 7);
    EXPECT_EQ(settings_.SSMultiVert, 2);
    EXPECT_TRUE(settings_.ShowPositionInMultiShow);
    EXPECT_FALSE(settings_.MultiShowShadow);
}

TEST_F(MultiShowSettingsTest, CancelAndEscKeepEverything) {
    for (const bool byKey : {false, true}) {
        auto dialog = open();
        dialog->horizontal().setValue(9);
        dialog->highlight().setChecked(true);
        if (byKey) {
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        } else {
            dialog->cancelButton().click();
        }
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(settings_.SSMultiHorz, 4);
        EXPECT_FALSE(settings_.ShowPositionInMultiShow);
    }
}

// Stored values outside 1 to 10 are clamped on display, and OK writes back the clamped values.
TEST_F(MultiShowSettingsTest, GridSpinsHoldOneToTen) {
    settings_.SSMultiHorz = 14;
    settings_.SSMultiVert = 0;
    auto dialog = open();
    EXPECT_EQ(dialog->horizontal().value(), 10);
    EXPECT_EQ(dialog->vertical().value(), 1);
    dialog->okButton().click();
    EXPECT_EQ(settings_.SSMultiHorz, 10);
    EXPECT_EQ(settings_.SSMultiVert, 1);
}

TEST_F(MultiShowSettingsTest, SetOpensThePickerBelowTheButtonPresetToTheSpins) {
    auto dialog = open();
    answer_ = {.accepted = true, .columns = 6, .rows = 5};
    // A press alone, with no release, already opens the picker. The button is no longer held down
    // once the picker returns.
    QTest::mousePress(&dialog->setButton(), Qt::LeftButton);
    ASSERT_EQ(asked_.size(), 1) << "the picker opens as the button goes down";
    // The picker is placed at the button's bottom-left corner, in global coordinates. It is preset
    // with rows from the vertical spin (3) and columns from the horizontal spin (4).
    const QPoint below = dialog->setButton().mapToGlobal(QPoint(0, dialog->setButton().height()));
    EXPECT_EQ(QPoint(asked_[0].x, asked_[0].y), below);
    EXPECT_EQ(asked_[0].rows, 3);
    EXPECT_EQ(asked_[0].columns, 4);
    EXPECT_FALSE(dialog->setButton().isDown());
    EXPECT_EQ(dialog->horizontal().value(), 6);
    EXPECT_EQ(dialog->vertical().value(), 5);

    // The answer is reset to a value-initialised GridSelection, which this test treats as a
    // cancelled picker.
    answer_ = {};
    QTest::keyClick(&dialog->setButton(), Qt::Key_Space);
    ASSERT_EQ(asked_.size(), 2) << "the keyboard opens it too";
    // The preset now reads 5 rows, because the first answer had already updated the spins.
    EXPECT_EQ(asked_[1].rows, 5);
    EXPECT_EQ(dialog->horizontal().value(), 6) << "a cancelled picker changes nothing";
}

}  // namespace
}  // namespace orvia
