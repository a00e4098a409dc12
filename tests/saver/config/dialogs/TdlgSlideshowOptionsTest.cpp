/*
 * Tests the slideshow options dialog, which lists transition effects under group headers with
 * check boxes, sets the transition duration with a speed bar, and plays the clicked effect in a
 * preview. Two free-standing tests check the list model and the mapping from speed position to
 * duration against the transition catalogue. The fixture builds the dialog on default settings
 * over the build's program folder and finds its controls by object name. A stored selection is a
 * string of '1' and '0' indexed by catalogue position, and the tests check what OK, Cancel or Esc
 * leaves in it. A second fixture opens the dialog from the configuration window.
 */
#include "saver/config/dialogs/TdlgSlideshowOptions.h"

#include "platform/RecordingUrlOpener.h"
#include "platform/ScriptedDialogService.h"
#include "saver/config/dialogs/TdlgSlideshowOptionsDelegate.h"
#include "saver/config/dialogs/TdlgSlideshowOptionsList.h"
#include "saver/run/ImageView.h"
#include "saver/run/TransitionCatalogue.h"
#include "saver/settings/SettingsTable.h"
#include "saver/settings/TSettings.h"
#include "tests/saver/config/ConfigurationRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <span>

namespace orvia {
namespace {

// Ends in a slash so that file names can be appended directly.
const QString kProgramFolder = QStringLiteral(ORVIA_PROGRAM_DIR "/");
// The information text shown when OK is pressed with effects on and nothing ticked.
const QString kNothingSelected = QStringLiteral("You have not selected any transition effects.");
// Effect rows plus header rows, so the list holds 225 rows.
constexpr int kListedEffects = 208;
constexpr int kListedGroups = 17;

// 214 characters, "1" everywhere but at `unselected`.
QString selectionWithout(std::initializer_list<int> unselected) {
    // Every position passed in must be below the string's length.
    QString selection(TransitionCatalogue::kSelectableCodes, u'1');
    for (const int position : unselected) {
        selection[position] = u'0';
    }
    return selection;
}

// The positions of a stored selection that hold "0".
QList<int> zeroPositions(const QString& selection) {
    QList<int> zeros;
    for (int position = 0; position < selection.size(); ++position) {
        if (selection[position] == u'0') {
            zeros.append(position);
        }
    }
    return zeros;
}

// The mean difference per channel of two pictures of the same size, 0..255.
double meanDifference(const QImage& first, const QImage& second) {
    // Both images are converted to 32-bit RGB so that their scan lines can be read as QRgb arrays
    // whatever the source format; the loop bounds come from the first image only.
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(rowA[x]) - qRed(rowB[x])) + std::abs(qGreen(rowA[x]) - qGreen(rowB[x])) +
                   std::abs(qBlue(rowA[x]) - qBlue(rowB[x]));
        }
    }
    // The sum is divided by three channels times the pixel count, so identical images give 0 and
    // black against white gives 255.
    return sum / (3.0 * a.width() * a.height());
}

TEST(SlideshowOptionsListTest, ListsEveryGroupButSlidingTextAndUnusedUnderItsHeaderInCodeOrder) {
    const QList<SlideshowOptionsList::Item> items = SlideshowOptionsList::Items();
    QStringList headers;
    QSet<int> positions;
    int group = -1;
    int previousCode = 0;
    // Items are walked in order. Each header starts a new group and resets the code order. Each
    // effect must belong to the last header's group, carry the catalogue's name for its position,
    // and have a higher code than the effect before it.
    for (const SlideshowOptionsList::Item& item : items) {
        if (item.header) {
            headers.append(item.text);
            ++group;
            previousCode = 0;
            continue;
        }
        ASSERT_GE(group, 0) << "an effect before the first header";
        // Positions are zero-based, and Find is called with position plus one.
        const TransitionCatalogue::Entry* entry = TransitionCatalogue::Find(item.position + 1);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(TransitionCatalogue::GroupName(entry->group), headers.last()) << item.text.toStdString();
        EXPECT_EQ(item.text, TransitionCatalogue::TransitionName(item.position));
        EXPECT_GT(entry->code, previousCode) << "code order within " << headers.last().toStdString();
        previousCode = entry->code;
        positions.insert(item.position);
    }
    ASSERT_EQ(headers.size(), kListedGroups);
    EXPECT_EQ(headers.first(), "General");
    EXPECT_EQ(headers.last(), "Other");
    EXPECT_EQ(positions.size(), kListedEffects);
    EXPECT_EQ(items.size(), kListedGroups + kListedEffects);
    // None of these positions may appear in the list; 214 and 223 lie beyond the 214 stored
    // characters.
    for (const int unlisted : {1, 2, 164, 165, 166, 167, 214, 223}) {
        EXPECT_FALSE(positions.contains(unlisted)) << unlisted;
    }
}

TEST(SlideshowOptionsListTest, SpeedPositionsDurationsAndTheirText) {
    const struct {
        int durationMs;
        int position;
        const char* text;
    } cases[] = {
        {500, 1, "0.5 Sec"},   {1500, 3, "1.5 Sec"}, {2000, 4, "2 Sec"},    {2250, 4, "2 Sec"},
        {10000, 20, "10 Sec"}, {0, 1, "0.5 Sec"},    {60000, 20, "10 Sec"},
    };
    // Durations map to positions at 500 ms per step and clamp to 1..20: 2250 gives 4 rather than
    // 5, 0 gives 1, and 60000 gives 20. The text shows a decimal only for a half second.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.durationMs);
        EXPECT_EQ(SlideshowOptionsList::SpeedPositionFor(item.durationMs), item.position);
        EXPECT_EQ(SlideshowOptionsList::DurationText(item.position), QString::fromLatin1(item.text));
    }
}

// The dialog over the build's program folder (its icons and sample pictures), on a
// settings record with the defaults; every message box is answered by script.
class SlideshowOptionsTest : public ::testing::Test {
protected:
    // SetTableDefaults fills the record with its defaults, so each test starts from the same
    // record and sets only the fields it checks.
    SlideshowOptionsTest() { SetTableDefaults(settings); }

    // Makes and shows the dialog; the settings are read as it shows.
    TdlgSlideshowOptions& open(const QString& programFolder = kProgramFolder) {
        // Replaces any earlier dialog, so a test can open again and see what the previous dialog
        // wrote to the record.
        dialog = std::make_unique<TdlgSlideshowOptions>(settings, programFolder);
        dialog->show();
        // Waits until the window is exposed, so that clicks placed by geometry land where the
        // items are drawn.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }

    template <typename T>
    T& control(const char* name) {
        // Controls are looked up by object name, and a missing one is reported by that name.
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    QListWidget& list() { return control<QListWidget>("cbxTransitions"); }
    ImageView& preview() { return control<ImageView>("iePreview"); }

    // Header rows shift the row numbers, so items are found by the position stored under
    // kPositionRole, not by row.
    QListWidgetItem* itemOf(int position) {
        for (int row = 0; row < list().count(); ++row) {
            if (list().item(row)->data(TdlgSlideshowOptionsDelegate::kPositionRole).toInt() == position) {
                return list().item(row);
            }
        }
        ADD_FAILURE() << "no item for position " << position;
        return nullptr;
    }

    // Clicks the check box drawn beside the item, where a user clicks it.
    void clickCheckBox(int position) {
        QListWidgetItem* item = itemOf(position);
        list().scrollToItem(item);
        // Builds the style option the view uses to paint a checkable item with text and icon, so
        // the style returns the check indicator's rectangle where it is drawn.
        QStyleOptionViewItem option;
        option.initFrom(list().viewport());
        option.rect = list().visualItemRect(item);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                          QStyleOptionViewItem::HasDecoration;
        option.decorationSize = list().iconSize();
        const QRect box = list().style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list());
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, box.center());
    }

    void clickItem(int position) {
        QListWidgetItem* item = itemOf(position);
        list().scrollToItem(item);
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(item).center());
    }

    // Collects the positions of the checked rows, in list order.
    QList<int> checkedPositions() {
        QList<int> checked;
        for (int row = 0; row < list().count(); ++row) {
            if (list().item(row)->checkState() == Qt::Checked) {
                checked.append(list().item(row)->data(TdlgSlideshowOptionsDelegate::kPositionRole).toInt());
            }
        }
        return checked;
    }

    void pressOK() { control<QPushButton>("btnOK").click(); }

    TSettings settings;
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    std::unique_ptr<TdlgSlideshowOptions> dialog;
};

TEST_F(SlideshowOptionsTest, ShowsTheStoredSelectionAndSpeedAndOkWritesWhatWasEdited) {
    settings.TransEnabled = true;
    // Positions 0, 40 and 200 start unticked.
    settings.TransSelection = selectionWithout({0, 40, 200});
    settings.TransDuration = 2000;
    open();

    EXPECT_EQ(dialog->windowTitle(), "Slideshow Options");
    EXPECT_TRUE(control<QCheckBox>("chkEnabled").isChecked());
    EXPECT_EQ(list().count(), kListedGroups + kListedEffects);
    EXPECT_FALSE(itemOf(0)->icon().isNull()) << "the icons come from the build's KResrce.rcc";
    EXPECT_EQ(list().visualItemRect(list().item(0)).height(), 36) << "headers and effects are 36 pixels high";
    EXPECT_EQ(list().visualItemRect(itemOf(0)).height(), 36);
    QList<int> unchecked;
    for (int row = 0; row < list().count(); ++row) {
        const QListWidgetItem* item = list().item(row);
        if (item->flags().testFlag(Qt::ItemIsUserCheckable) && item->checkState() != Qt::Checked) {
            unchecked.append(item->data(TdlgSlideshowOptionsDelegate::kPositionRole).toInt());
        }
    }
    EXPECT_EQ(unchecked, (QList<int>{0, 200, 40})) << "in list order: General, Center In and Out Wipes, Expands";
    // 2000 ms at 500 ms per step is position 4.
    EXPECT_EQ(control<QSlider>("trkSpeed").value(), 4);
    EXPECT_EQ(control<QLineEdit>("edtDuration").text(), "2 Sec");

    // Ticks one back, unticks three by their check boxes, slows down.
    clickCheckBox(40);
    for (const int position : {4, 100, 213}) {
        clickCheckBox(position);
    }
    // Position 7 is 3500 ms.
    control<QSlider>("trkSpeed").setValue(7);
    EXPECT_EQ(control<QLineEdit>("edtDuration").text(), "3.5 Sec");
    pressOK();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(settings.TransSelection.size(), 214);
    // 0 and 200 stayed off, 40 was ticked back, 4, 100 and 213 were unticked, and 1, 2 and 164 to
    // 167 are written as '0'.
    EXPECT_EQ(zeroPositions(settings.TransSelection), (QList<int>{0, 1, 2, 4, 100, 164, 165, 166, 167, 200, 213}))
        << "the unlisted Unused effects are never selected";
    EXPECT_EQ(settings.TransDuration, 3500);
    EXPECT_TRUE(settings.TransEnabled);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SlideshowOptionsTest, AnEmptySelectionShowsEveryEffectCheckedAndStoresAllButTheUnlistedOnes) {
    settings.TransEnabled = true;
    // An empty stored selection ticks every listed effect, and OK writes a full 214-character
    // string.
    settings.TransSelection.clear();
    open();
    EXPECT_EQ(checkedPositions().size(), kListedEffects);
    pressOK();
    ASSERT_EQ(settings.TransSelection.size(), 214);
    EXPECT_EQ(zeroPositions(settings.TransSelection), (QList<int>{1, 2, 164, 165, 166, 167}));
}

TEST_F(SlideshowOptionsTest, AShortStoredSelectionChecksTheEffectsBeyondItsEnd) {
    settings.TransEnabled = true;
    // "0101" unticks position 0 and ticks 3; positions 4 and 213 lie past its end and show ticked.
    settings.TransSelection = QStringLiteral("0101");
    open();
    EXPECT_EQ(itemOf(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(itemOf(3)->checkState(), Qt::Checked);
    EXPECT_EQ(itemOf(4)->checkState(), Qt::Checked);
    EXPECT_EQ(itemOf(213)->checkState(), Qt::Checked);
}

TEST_F(SlideshowOptionsTest, TurnedOffTheRestIsGreyedShowsTheDefaultSelectionAndStoresNoSelection) {
    settings.TransEnabled = true;
    settings.TransSelection = selectionWithout({0, 5});
    open();
    // Clicking an item first gives the preview an image, so that turning effects off can be seen
    // to clear it.
    clickItem(0);
    ASSERT_TRUE(test::WaitUntil([&] { return preview().hasImage(); }));

    control<QCheckBox>("chkEnabled").click();
    for (const char* name : {"lblSelectFrom", "lblSpeed", "lblFast", "lblSlow", "lblPreview"}) {
        EXPECT_FALSE(control<QLabel>(name).isEnabled()) << name;
    }
    for (const char* name : {"cbxTransitions", "edtDuration", "lnkSelectAll", "lnkDeselectAll", "trkSpeed"}) {
        EXPECT_FALSE(control<QWidget>(name).isEnabled()) << name;
    }
    EXPECT_FALSE(preview().isEnabled());
    EXPECT_FALSE(preview().hasImage()) << "a disabled preview is cleared";
    pressOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(settings.TransEnabled);
    // With effects off, OK stores an empty selection rather than the ticked one.
    EXPECT_TRUE(settings.TransSelection.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "nothing is asked when effects are off";

    // Reopened, the list shows the default selection.
    open();
    EXPECT_FALSE(control<QCheckBox>("chkEnabled").isChecked());
    EXPECT_FALSE(list().isEnabled());
    const QString defaults = TransitionCatalogue::DefaultSelection();
    for (const int position : checkedPositions()) {
        EXPECT_EQ(defaults[position], u'1') << position;
    }
    EXPECT_EQ(checkedPositions().size(), defaults.count(u'1'));
    EXPECT_EQ(itemOf(3)->checkState(), Qt::Unchecked) << "Fade Out then In is off by default";
    EXPECT_EQ(itemOf(0)->checkState(), Qt::Checked);

    // Turned on again, everything follows.
    control<QCheckBox>("chkEnabled").click();
    EXPECT_TRUE(list().isEnabled());
    EXPECT_TRUE(preview().isEnabled());
    EXPECT_TRUE(control<QLabel>("lblSpeed").isEnabled());
}

TEST_F(SlideshowOptionsTest, NothingCheckedWithEffectsOnKeepsTheDialogOpenUntilSomethingIs) {
    settings.TransEnabled = true;
    settings.TransSelection.clear();
    settings.TransDuration = 1500;
    open();
    // With nothing ticked, OK shows the information box and keeps the dialog open with the record
    // unchanged. After Select All, the next OK accepts and stores the earlier speed, position 10
    // as 5000 ms, with no second message.
    control<QPushButton>("lnkDeselectAll").click();
    EXPECT_TRUE(checkedPositions().isEmpty());
    control<QSlider>("trkSpeed").setValue(10);
    pressOK();

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.messages()[0].text, kNothingSelected);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(settings.TransDuration, 1500) << "nothing is stored while the dialog stays open";

    control<QPushButton>("lnkSelectAll").click();
    EXPECT_EQ(checkedPositions().size(), kListedEffects);
    pressOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings.TransDuration, 5000);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(SlideshowOptionsTest, CancelAndEscChangeNothing) {
    settings.TransEnabled = true;
    settings.TransSelection = selectionWithout({7});
    settings.TransDuration = 1500;
    const TSettings before = settings;
    // Each pass changes the selection, the enabled box and the speed before leaving; the record
    // must still equal the copy taken before the first pass.
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "Cancel");
        open();
        control<QPushButton>("lnkDeselectAll").click();
        control<QCheckBox>("chkEnabled").click();
        control<QSlider>("trkSpeed").setValue(20);
        if (byEsc) {
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        } else {
            control<QPushButton>("btnCancel").click();
        }
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(settings.TransSelection, before.TransSelection);
        EXPECT_EQ(settings.TransDuration, before.TransDuration);
        EXPECT_EQ(settings.TransEnabled, before.TransEnabled);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SlideshowOptionsTest, EachSpeedPositionStoresHalfASecondPerStep) {
    // Positions 1, 4 and 20 store 500, 2000 and 10000 ms.
    for (const int position : {1, 4, 20}) {
        SCOPED_TRACE(position);
        open();
        control<QSlider>("trkSpeed").setValue(position);
        pressOK();
        EXPECT_EQ(settings.TransDuration, position * 500);
    }
}

TEST_F(SlideshowOptionsTest, UsableFromTheKeyboard) {
    settings.TransEnabled = true;
    settings.TransSelection.clear();
    settings.TransDuration = 1500;
    open();
    // Focus and key clicks only work in the active window, so the dialog is activated and waited
    // for before tabbing through focusChain.
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QWidget* focusChain[] = {&control<QCheckBox>("chkEnabled"), &list(), &control<QPushButton>("lnkSelectAll"),
                             &control<QPushButton>("lnkDeselectAll"), &control<QSlider>("trkSpeed")};
    focusChain[0]->setFocus();
    for (QWidget* next : std::span(focusChain).subspan(1)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // Back on the list: the first effect under "General" is "Cross Fade"; Space unticks it.
    list().setFocus();
    // Row 0 is the General header, so Down moves to its first effect.
    list().setCurrentRow(0);
    QTest::keyClick(&list(), Qt::Key_Down);
    ASSERT_EQ(list().currentItem()->text(), "Cross Fade");
    QTest::keyClick(&list(), Qt::Key_Space);
    EXPECT_EQ(list().currentItem()->checkState(), Qt::Unchecked);
    // The speed bar moves with the arrows; Enter is OK.
    control<QSlider>("trkSpeed").setFocus();
    // From 1500 ms, which is position 3, Right moves to 4, which is 2000 ms.
    QTest::keyClick(&control<QSlider>("trkSpeed"), Qt::Key_Right);
    EXPECT_EQ(control<QLineEdit>("edtDuration").text(), "2 Sec");
    QTest::keyClick(&control<QSlider>("trkSpeed"), Qt::Key_Return);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Position 0 was unticked by Space; the other zeros are the unlisted positions.
    EXPECT_EQ(zeroPositions(settings.TransSelection), (QList<int>{0, 1, 2, 164, 165, 166, 167}));
    EXPECT_EQ(settings.TransDuration, 2000);
}

TEST_F(SlideshowOptionsTest, ThePreviewPlaysTheClickedEffectBetweenTheTwoSamplePicturesInALoop) {
    const QImage first(kProgramFolder + "trans1.jpg");
    const QImage second(kProgramFolder + "trans2.jpg");
    ASSERT_FALSE(first.isNull()) << "the build draws trans1.jpg into the program folder";
    ASSERT_FALSE(second.isNull()) << "the build draws trans2.jpg into the program folder";
    // The threshold is in mean channel levels out of 255.
    EXPECT_GT(meanDifference(first, second), 40) << "the two samples must differ for a transition to show";
    settings.TransDuration = 1000;  // speed position 2
    open();
    EXPECT_FALSE(preview().hasImage()) << "nothing plays before an item is clicked";
    // The comparisons below scale the samples to this view size.
    EXPECT_EQ(preview().size(), QSize(201, 185));

    clickItem(4);  // "Wipe Left to Right"
    ASSERT_TRUE(test::WaitUntil([&] { return preview().transitionRunning(); }, 2000));
    QList<QImage> frames;
    while (preview().transitionRunning()) {
        const QImage frame = preview().renderFrame();
        // Only frames that differ from the last one kept are stored, so polling an unchanged frame
        // adds nothing.
        if (frames.isEmpty() || frame != frames.last()) {
            frames.append(frame);
        }
        QTest::qWait(20);
    }
    EXPECT_GE(frames.size(), 4) << "the frames of a one-second wipe change over time";
    const QImage firstShown = preview().renderFrame();
    const QImage firstFitted = first.scaled(preview().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(firstShown, firstFitted), 6) << "the first run ends on trans1.jpg";
    // Half-way, the left of the view already shows the picture, the right not yet.
    const QImage& middle = frames[frames.size() / 2];
    const QRect leftStrip(0, 0, 20, middle.height());
    // A strip 20 pixels wide at the left edge of the middle frame is compared with the fitted
    // first picture.
    EXPECT_LT(meanDifference(middle.copy(leftStrip), firstFitted.copy(leftStrip)), 8);

    // After the pause the same effect runs again, now to trans2.jpg.
    ASSERT_TRUE(test::WaitUntil([&] { return preview().transitionRunning(); }, 4000));
    ASSERT_TRUE(test::WaitUntil([&] { return !preview().transitionRunning(); }, 4000));
    const QImage secondFitted = second.scaled(preview().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(preview().renderFrame(), secondFitted), 6) << "the second run ends on trans2.jpg";

    // Closing the dialog ends the loop.
    control<QPushButton>("btnCancel").click();
    // tmrPreview drives the loop, and after Cancel it must be stopped.
    EXPECT_FALSE(control<QTimer>("tmrPreview").isActive());
}

TEST_F(SlideshowOptionsTest, WithoutSamplePicturesOrIconsThePreviewStaysEmptyAndTheDialogWorks) {
    // A new folder with no icon resource and no sample pictures; clicking an item lets the preview
    // timer run and stop without an image, a transition or a message.
    const QString emptyFolder = test::freshFolder("bare-program") + "/";
    settings.TransSelection.clear();
    open(emptyFolder);
    EXPECT_TRUE(itemOf(0)->icon().isNull()) << "no KResrce.rcc, no icons";
    clickItem(0);
    ASSERT_TRUE(test::WaitUntil([&] { return !control<QTimer>("tmrPreview").isActive(); }, 2000));
    EXPECT_FALSE(preview().hasImage());
    EXPECT_FALSE(preview().transitionRunning());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    pressOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(SlideshowOptionsTest, HelpOpensTheSlideshowOptionsPage) {
    RecordingUrlOpener browser;
    UrlOpener::Override useBrowser(browser);
    open();
    control<QPushButton>("btnHelp").click();
    ASSERT_EQ(browser.openedUrls().size(), 1);
    // canonicalFilePath is empty for a file that does not exist, so this also requires the page to
    // be in the program folder. Separator or relative-segment differences do not break the match.
    EXPECT_EQ(QFileInfo(browser.openedUrls()[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(kProgramFolder + "help/ORVIAOther_Settings.htm").canonicalFilePath());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "the page is in the program folder";
}

TEST_F(SlideshowOptionsTest, TheSpeedBarExplainsItself) {
    open();
    EXPECT_EQ(control<QSlider>("trkSpeed").toolTip(),
              "The speed of the transition effect.  If you set a slow speed then transitions will take much longer "
              "than selecting a fast speed");
    // Positions 1 to 20, that is 0.5 to 10 seconds.
    EXPECT_EQ(control<QSlider>("trkSpeed").minimum(), 1);
    EXPECT_EQ(control<QSlider>("trkSpeed").maximum(), 20);
}

TEST_F(SlideshowOptionsTest, ScreenshotWithAnEffectPlayed) {
    settings.TransEnabled = true;
    // Writes a picture of the dialog into the source tree after the clicked effect has played to
    // its end.
    settings.TransSelection = selectionWithout({28, 29, 150, 151, 152, 153});
    settings.TransDuration = 1000;
    open();
    clickItem(28);  // "Expand Out from Center", under "Expands"
    ASSERT_TRUE(test::WaitUntil([&] { return preview().transitionRunning(); }, 2000));
    ASSERT_TRUE(test::WaitUntil([&] { return !preview().transitionRunning(); }, 2000));
    // The row three above the clicked item is scrolled to the top, so the item shows with some
    // neighbours.
    list().scrollToItem(list().item(list().row(itemOf(28)) - 3), QAbstractItemView::PositionAtTop);
    const QString folder = QStringLiteral(ORVIA_SOURCE_DIR "/tests/saver/config/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(dialog->grab().save(folder + "/slideshow-options.png"));
}

// Opened by the "Settings..." button of the full screen display on the configuration
// window, over which it opens centred; OK leaves the edited settings in the window's
// record.
class SlideshowOptionsFromConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override { test::FreshConfigurationStart(); }

    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
};

// The check runs against an 800 by 600 offscreen screen, while the bounds below describe a 1366 by
// 768 screen.
TEST_F(SlideshowOptionsFromConfigurationTest, OpensCentredOnTheWindowFitsTheScreenAndEditsItsSettings) {
    test::ConfigurationRun run;
    run.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.window));
    // Away from the middle of the (800 x 600) offscreen screen, so that centring on the
    // screen would show.
    run.window.setGeometry(100, 40, 700, 560);
    run.window.settings().TransDuration = 1500;
    auto* button = run.window.findChild<QPushButton*>("btnSSOptions");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());

    QRect dialogFrame;
    // The dialog runs modally inside button->click(), so the checks and the OK click are queued on
    // a zero timer that fires inside its event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TdlgSlideshowOptions*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogFrame = dialog->frameGeometry();
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a fixed-size dialog";
        dialog->findChild<QSlider*>("trkSpeed")->setValue(4);
        dialog->findChild<QPushButton*>("btnOK")->click();
    });
    button->click();

    // Position 4 was written into the window's own record as 2000 ms.
    EXPECT_EQ(run.window.settings().TransDuration, 2000);
    const QPoint offset = dialogFrame.center() - run.window.frameGeometry().center();
    // The dialog's frame centre must lie within 4 pixels of the window's, by Manhattan distance.
    EXPECT_LE(offset.manhattanLength(), 4) << "centred on the configuration window";
    EXPECT_LE(dialogFrame.width(), 1366);
    EXPECT_LE(dialogFrame.height(), 768 - 40) << "fits a 1366 x 768 screen above its task bar";
    run.window.closeByButton(false);
}

}  // namespace
}  // namespace orvia
