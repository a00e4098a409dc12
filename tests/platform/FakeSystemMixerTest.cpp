#include "platform/FakeSystemMixer.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(FakeSystemMixer, KeepsTheMuteWhileAServerIsThere) {
    FakeSystemMixer mixer;
    EXPECT_TRUE(mixer.available());
    EXPECT_EQ(mixer.muted(), false);
    EXPECT_TRUE(mixer.setMuted(true));
    EXPECT_EQ(mixer.muted(), true);
    EXPECT_EQ(mixer.muteRequests(), (QList<bool>{true}));
}

TEST(FakeSystemMixer, WithoutAServerAnswersNoAndChangesNothing) {
    FakeSystemMixer mixer(false);
    EXPECT_FALSE(mixer.available());
    EXPECT_FALSE(mixer.setMuted(true));
    EXPECT_EQ(mixer.muted(), std::nullopt);
    mixer.setServerPresent(true);
    EXPECT_EQ(mixer.muted(), false) << "the refused request must not have muted";
    EXPECT_EQ(mixer.muteRequests(), (QList<bool>{true}));
}

}  // namespace
}  // namespace orvia
