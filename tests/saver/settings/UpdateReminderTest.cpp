#include "saver/settings/UpdateReminder.h"

#include "tests/saver/settings/SettingsTestSupport.h"

namespace orvia::test {
namespace {

class UpdateReminderTest : public SettingsTestBase {
protected:
    void remind() { RunUpdateReminder(settings, store, environment); }

    TSettings settings;
};

TEST_F(UpdateReminderTest, FirstCheckStartsThePeriodWithoutAsking) {
    remind();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(settings.LastSiteVisit, "46000");
    EXPECT_EQ(storedText("LastSiteVisit"), "46000");
}

TEST_F(UpdateReminderTest, NoQuestionWithinFourMonths) {
    settings.LastSiteVisit = "45880";  // 120 days ago
    remind();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(settings.LastSiteVisit, "45880");
    EXPECT_EQ(storedText("LastSiteVisit"), "<missing>");
}

TEST_F(UpdateReminderTest, AfterFourMonthsAsksOnceAndStartsANewPeriod) {
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        dialogs.clear();
        openedAddresses.clear();
        settings.LastSiteVisit = "45879";  // 121 days ago
        settings.MakerWebSite = "https://www.dovrel.com/";
        dialogs.queueAnswer(answer);

        remind();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information);
        EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(dialogs.messages()[0].text,
                  "You have not visited the Dovrel web site for over 4 months.  There may be new versions of this "
                  "software or plug-ins available for download.  Would you like to go to the Dovrel web site now?");
        EXPECT_EQ(openedAddresses,
                  answer == MessageAnswer::Yes ? QStringList{"https://www.dovrel.com/"} : QStringList{});
        EXPECT_EQ(settings.LastSiteVisit, "");
        EXPECT_EQ(storedText("LastSiteVisit"), "");

        remind();  // the next start stores today again and does not ask
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(storedText("LastSiteVisit"), "46000");
    }
}

}  // namespace
}  // namespace orvia::test
