/*
 * Tests SaverSchedule alone, with every time value passed in by hand. Each check gets the current
 * time, the user's idle time (none when it can't be read), the settings and a callback that names
 * an inhibitor. It answers whether to start, when to check next and what keeps the saver away.
 * Idle time counts only from the latest of construction, a run's end or the end of a hold.
 */
#include "host/SaverSchedule.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// Any start time works here; the checks below are all offsets from it, in milliseconds.
constexpr qint64 kStart = 100000;
// Screen saving on, a program named and a time-out of 60, which the checks treat as 60000 ms.
const SaverSchedule::Settings kOn{true, QStringLiteral("/opt/orvia/Orvia.scr"), 60};

QString nothingInhibits() {
    return {};
}

// The host started long after the user's last input.
TEST(SaverScheduleTest, StartsOnceTheUserHasBeenIdleForTheTimeOutSinceTheHostStarted) {
    SaverSchedule schedule(kStart);

    // The idle time of 900 s is far past the time-out, but only 59.5 s have passed since
    // construction. The check is therefore 500 ms short and asks to run again after exactly that.
    const auto early = schedule.check(kStart + 59500, 900000, kOn, nothingInhibits);
    EXPECT_FALSE(early.start);
    EXPECT_EQ(early.nextCheckMs, 500);
    EXPECT_TRUE(early.keptAwayBy.isEmpty());

    EXPECT_TRUE(schedule.check(kStart + 60000, 900000, kOn, nothingInhibits).start);
}

TEST(SaverScheduleTest, InputRestartsTheCountAndALongWaitIsCheckedEverySecond) {
    SaverSchedule schedule(kStart);
    // At 300 s the user has been idle 5 s, 55 s short of the time-out. The next check is capped at
    // kLongestWaitMs rather than 55000.
    const auto verdict = schedule.check(kStart + 300000, 5000, kOn, nothingInhibits);
    EXPECT_FALSE(verdict.start);
    EXPECT_EQ(verdict.nextCheckMs, SaverSchedule::kLongestWaitMs);
    EXPECT_TRUE(schedule.check(kStart + 355000, 60000, kOn, nothingInhibits).start);
}

TEST(SaverScheduleTest, WaitsForTheRunToEndThenCountsIdleTimeAfresh) {
    SaverSchedule schedule(kStart);
    ASSERT_TRUE(schedule.check(kStart + 60000, 60000, kOn, nothingInhibits).start);
    schedule.runStarted();

    // While a run goes on, no idle time starts another, however long it is.
    EXPECT_FALSE(schedule.check(kStart + 200000, 200000, kOn, nothingInhibits).start);

    // The run ended without any input: the idle time keeps growing, yet the count starts again.
    const qint64 ended = kStart + 300000;
    schedule.runEnded(ended);
    EXPECT_FALSE(schedule.running());
    // Counted from runEnded, 59999 ms is one short of the time-out, even though the idle time
    // passed in is far beyond it.
    EXPECT_FALSE(schedule.check(ended + 59999, 359999, kOn, nothingInhibits).start);
    EXPECT_TRUE(schedule.check(ended + 60000, 360000, kOn, nothingInhibits).start);
}

// Each reason keeps the saver away while it holds, and the idle time counts only from the
// moment it stopped holding.
TEST(SaverScheduleTest, WaitsWhileSomethingKeepsTheSaverAway) {
    struct Case {
        const char* name;
        SaverSchedule::Settings settings;
        std::optional<qint64> idle;
        QString inhibitor;
    };
    const Case cases[] = {
        {"screen saving off", {false, kOn.program, 60}, 900000, {}},
        {"no program", {true, {}, 60}, 900000, {}},
        {"idle time unreadable", kOn, std::nullopt, {}},
        {"inhibited", kOn, 900000, QStringLiteral("mpv inhibits the screen saver (video)")},
    };
    for (const Case& kept : cases) {
        SCOPED_TRACE(kept.name);
        SaverSchedule schedule(kStart);
        const qint64 heldUntil = kStart + 120000;
        // Only this first check meets the case's reason. The later checks have nothing holding, so
        // the count restarts at heldUntil: 59 s after it is too early and 60 s is due.
        const auto verdict = schedule.check(heldUntil, kept.idle, kept.settings, [&kept] { return kept.inhibitor; });
        EXPECT_FALSE(verdict.start);
        EXPECT_FALSE(verdict.keptAwayBy.isEmpty());
        if (!kept.inhibitor.isEmpty()) {
            EXPECT_EQ(verdict.keptAwayBy, kept.inhibitor);
        }

        EXPECT_FALSE(schedule.check(heldUntil + 59000, 900000, kOn, nothingInhibits).start);
        EXPECT_TRUE(schedule.check(heldUntil + 60000, 900000, kOn, nothingInhibits).start);
    }
}

TEST(SaverScheduleTest, AsksTheInhibitorsOnlyWhenTheSaverIsDue) {
    SaverSchedule schedule(kStart);
    int asked = 0;
    const auto countingInhibitor = [&asked] {
        ++asked;
        return QString();
    };
    // At 30 s the saver is not due, so the callback must not be called. Only the due check at 60 s
    // calls it, once.
    schedule.check(kStart + 30000, 900000, kOn, countingInhibitor);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(schedule.check(kStart + 60000, 900000, kOn, countingInhibitor).start);
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace orvia
