#include "saver/settings/DailySnapshotOffer.h"

#include "tests/saver/settings/SettingsTestSupport.h"

namespace orvia::test {
namespace {

class DailySnapshotOfferTest : public SettingsTestBase {
protected:
    DailySnapshotOfferTest() {
        writeFile(snapshotProgram, "program");
        settings.DSNPOutputPath = "/home/user/Snapshots";
        settings.DSNPEXEPath = snapshotProgram;
        settings.LastDir = "/home/user/Pictures";
        settings.SubFolders = true;
        settings.Mode = 4;
    }

    QString snapshotProgram = programFolder + "DailySnapshot";
    TSettings settings;
};

TEST_F(DailySnapshotOfferTest, NoOfferUnlessEveryConditionHolds) {
    struct Case {
        const char* why;
        void (*change)(TSettings&);
    };
    const Case cases[] = {
        {"asked before", [](TSettings& s) { s.AskedAboutDSNP = true; }},
        {"no output folder", [](TSettings& s) { s.DSNPOutputPath.clear(); }},
        {"already the source", [](TSettings& s) { s.LastDir = "/home/user/Snapshots/"; }},
        {"program missing", [](TSettings& s) { s.DSNPEXEPath += ".gone"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TSettings changed = settings;
        c.change(changed);
        const TSettings before = changed;
        EXPECT_FALSE(RunDailySnapshotOffer(changed, store));
        EXPECT_EQ(changed.LastDir, before.LastDir);
        EXPECT_EQ(changed.AskedAboutDSNP, before.AskedAboutDSNP);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(storedText("AskedAboutDSNP"), "<missing>");
}

TEST_F(DailySnapshotOfferTest, YesMakesTheDownloadFolderTheSource) {
    dialogs.queueAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(RunDailySnapshotOffer(settings, store));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Confirmation);
    EXPECT_EQ(dialogs.messages()[0].text,
              "You have installed \"Daily Snapshot\" to automatically download images from the Internet.  "
              "Do you want Orvia to use this folder as your image source?");
    EXPECT_EQ(settings.LastDir, "/home/user/Snapshots");
    EXPECT_FALSE(settings.SubFolders);
    EXPECT_EQ(settings.Mode, 3);
    EXPECT_TRUE(settings.AskedAboutDSNP);
    EXPECT_EQ(storedText("AskedAboutDSNP"), "-1");
}

TEST_F(DailySnapshotOfferTest, NoKeepsTheSourceButIsNotAskedAgain) {
    dialogs.queueAnswer(MessageAnswer::No);
    EXPECT_TRUE(RunDailySnapshotOffer(settings, store));
    EXPECT_EQ(settings.LastDir, "/home/user/Pictures");
    EXPECT_TRUE(settings.SubFolders);
    EXPECT_EQ(settings.Mode, 4);
    EXPECT_EQ(storedText("AskedAboutDSNP"), "-1");
    EXPECT_FALSE(RunDailySnapshotOffer(settings, store));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

}  // namespace
}  // namespace orvia::test
