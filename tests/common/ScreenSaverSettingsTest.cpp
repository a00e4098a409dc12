#include "common/ScreenSaverSettings.h"

#include "common/RegistryRoutines.h"
#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace orvia {
namespace {

using namespace ScreenSaverSettings;

class ScreenSaverSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegistryStore::current().deleteKey(RegistryRoot::CurrentUser, kDesktopKey);
        QDir().mkpath(UserFolders::WindowsFolder());
        QFile::remove(SystemIniPath());
    }
};

TEST_F(ScreenSaverSettingsTest, ScreenSavingIsOnOnlyWhenTheValueIsExactlyOne) {
    EXPECT_FALSE(IsScreenSaveActive()) << "missing";
    for (const char* stored : {"0", " 1", "true", "01", ""}) {
        WriteRegString(kDesktopKey, kActiveValue, stored);
        EXPECT_FALSE(IsScreenSaveActive()) << stored;
    }
    ASSERT_TRUE(SetScreenSaveActive(true));
    EXPECT_EQ(ReadRegString(kDesktopKey, kActiveValue), "1");
    EXPECT_TRUE(IsScreenSaveActive());
    ASSERT_TRUE(SetScreenSaveActive(false));
    EXPECT_EQ(ReadRegString(kDesktopKey, kActiveValue), "0");
}

TEST_F(ScreenSaverSettingsTest, TheDefaultScreenSaverIsNamedInSystemIniInAnyLetterCase) {
    EXPECT_EQ(DefaultScreenSaver(), "");
    EXPECT_FALSE(IsDefaultScreenSaver("/opt/orvia/Orvia.scr"));
    ASSERT_TRUE(ProfileFile::writeString(SystemIniPath(), kBootSection, kProgramEntry, "/opt/orvia/Orvia.scr"));
    EXPECT_TRUE(IsDefaultScreenSaver("/OPT/ORVIA/ORVIA.SCR"));
    EXPECT_FALSE(IsDefaultScreenSaver("/opt/orvia/Other.scr"));
    EXPECT_FALSE(IsDefaultScreenSaver(""));
}

TEST_F(ScreenSaverSettingsTest, TheTimeOutIsTenMinutesUnlessAPositiveNumberIsStored) {
    const struct {
        const char* stored;
        int seconds;
    } cases[] = {{"", 600}, {"2", 2}, {" 90 ", 90}, {"0", 600}, {"-5", 600}, {"ten", 600}, {"99999999999", 600}};
    for (const auto& timeOut : cases) {
        WriteRegString(kDesktopKey, kTimeOutValue, timeOut.stored);
        EXPECT_EQ(TimeOutSeconds(), timeOut.seconds) << timeOut.stored;
    }
    ASSERT_TRUE(SetTimeOutSeconds(120));
    EXPECT_EQ(TimeOutSeconds(), 120);
}

}  // namespace
}  // namespace orvia
