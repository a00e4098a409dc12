#include "saver/config/OtherPage.h"

#include "common/RegistryRoutines.h"
#include "common/ScreenSaverSettings.h"
#include "saver/config/SettingBindings.h"
#include "saver/settings/TSettings.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>

namespace orvia {
namespace {

TEST(OtherPageTest, TheDescriptionIsWantedWhileEitherCaptionLineShowsIt) {
    OtherPage page;
    auto& top = *page.findChild<QComboBox*>("cmbTopDisplay");
    auto& bottom = *page.findChild<QComboBox*>("cmbBottomDisplay");
    QSignalSpy changes(&page, &OtherPage::captionChoiceChanged);
    const struct {
        int top;
        int bottom;
        bool shown;
    } cases[] = {{4, 0, true}, {1, 4, true}, {3, 6, false}, {0, 0, false}};
    for (const auto& choice : cases) {
        top.setCurrentIndex(top.findData(choice.top));
        bottom.setCurrentIndex(bottom.findData(choice.bottom));
        EXPECT_EQ(page.descriptionShown(), choice.shown) << choice.top << " " << choice.bottom;
    }
    EXPECT_EQ(changes.count(), 7) << "every change of a choice is told";
}

// Minutes in the box, seconds in the store.
TEST(OtherPageTest, TheTimeOutShowsInMinutesAndIsStoredInSeconds) {
    OtherPage page;
    TSettings settings;
    SettingBindings bindings;
    page.bindTo(bindings, settings);
    auto& minutes = *page.findChild<QSpinBox*>("spnTimeOut");
    const struct {
        QString stored;
        int shown;
    } cases[] = {{"0", 10}, {"300", 5}, {"90", 2}, {"abc", 10}};
    for (const auto& timeOut : cases) {
        WriteRegString(ScreenSaverSettings::kDesktopKey, ScreenSaverSettings::kTimeOutValue, timeOut.stored);
        bindings.show();
        EXPECT_EQ(minutes.value(), timeOut.shown) << timeOut.stored.toStdString();
    }

    WriteRegString(ScreenSaverSettings::kDesktopKey, ScreenSaverSettings::kTimeOutValue, "90");
    bindings.show();
    bindings.apply();
    EXPECT_EQ(ScreenSaverSettings::TimeOutSeconds(), 90) << "an untouched box leaves the seconds alone";
    minutes.setValue(3);
    bindings.apply();
    EXPECT_EQ(ScreenSaverSettings::TimeOutSeconds(), 180);
}

}  // namespace
}  // namespace orvia
