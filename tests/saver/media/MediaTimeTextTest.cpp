#include "saver/media/MediaTimeText.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

struct TimeCase {
    qint64 milliseconds;
    bool verbose;
    const char* expected;
};

void PrintTo(const TimeCase& c, std::ostream* out) {
    *out << c.milliseconds << (c.verbose ? "ms verbose" : "ms");
}

class MediaTimeTextCases : public ::testing::TestWithParam<TimeCase> {};

TEST_P(MediaTimeTextCases, FormatsHoursOnlyWhenPresentAndPadsTheRest) {
    EXPECT_EQ(MediaTimeText::format(GetParam().milliseconds, GetParam().verbose),
              QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Forms, MediaTimeTextCases,
                         ::testing::Values(TimeCase{0, false, "0:00"}, TimeCase{0, true, "0m:00s"},
                                           TimeCase{12'000, false, "0:12"}, TimeCase{12'999, true, "0m:12s"},
                                           TimeCase{309'000, false, "5:09"}, TimeCase{309'000, true, "5m:09s"},
                                           TimeCase{3'909'000, false, "1:05:09"},
                                           TimeCase{3'909'000, true, "1h:05m:09s"},
                                           TimeCase{36'000'000, false, "10:00:00"}));

TEST(MediaTimeText, SpanShowsPositionOverLengthInOneForm) {
    EXPECT_EQ(MediaTimeText::span(12'000, 185'000, false), QStringLiteral("0:12 / 3:05"));
    EXPECT_EQ(MediaTimeText::span(12'000, 185'000, true), QStringLiteral("0m:12s / 3m:05s"));
}

}  // namespace
}  // namespace orvia
