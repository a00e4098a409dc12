#include "common/WildcardMatch.h"

#include <gtest/gtest.h>
#include <QString>

namespace orvia {
namespace {

struct WildcardCase {
    const char16_t* name;
    const char16_t* mask;
    bool matches;
};

void PrintTo(const WildcardCase& c, std::ostream* out) {
    *out << QString::fromUtf16(c.name).toStdString() << " against " << QString::fromUtf16(c.mask).toStdString();
}

class WildcardMatchTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardMatchTest, MatchesAsADirectorySearchDoes) {
    const WildcardCase& c = GetParam();
    EXPECT_EQ(MatchesWildcard(QStringView(c.name), QStringView(c.mask)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, WildcardMatchTest,
    ::testing::Values(
        // "*.*" lets every name through, also one without a dot or an empty one.
        WildcardCase{u"photo.jpg", u"*.*", true}, WildcardCase{u"README", u"*.*", true},
        WildcardCase{u"", u"*.*", true}, WildcardCase{u".hidden", u"*.*", true},
        // Other masks take the dot literally.
        WildcardCase{u"README", u"*.", false}, WildcardCase{u"README.", u"*.", true}, WildcardCase{u"a", u"?.*", false},
        WildcardCase{u"a.jpg", u"?.*", true}, WildcardCase{u"ab.jpg", u"?.*", false},
        WildcardCase{u"README", u"*", true}, WildcardCase{u"", u"*", true}, WildcardCase{u"", u"?", false},
        // Case does not count, for letters outside ASCII as well.
        WildcardCase{u"SUNSET.JPG", u"*.jpg", true}, WildcardCase{u"sunset.jpg", u"*.JPG", true},
        WildcardCase{u"ÄPFEL.PNG", u"äpfel.*", true}, WildcardCase{u"sunset.jpeg", u"*.jpg", false},
        WildcardCase{u"photo.jpg.bak", u"*.jpg", false},
        // "*" spans any run, more than once, and backs off as far as needed.
        WildcardCase{u"holiday.2020.jpeg", u"*.jp*", true}, WildcardCase{u"a.jp", u"*.jp*", true},
        WildcardCase{u"photo.png", u"*.jp*", false}, WildcardCase{u"aXbXc", u"a*b*c", true},
        WildcardCase{u"aXbXd", u"a*b*c", false}, WildcardCase{u"abcabcabd", u"*abd", true},
        WildcardCase{u"mississippi", u"m*iss*ppi", true}, WildcardCase{u"img_0001.jpg", u"img_????.jpg", true},
        WildcardCase{u"img_01.jpg", u"img_????.jpg", false}, WildcardCase{u"a**b", u"a**b", true},
        // Everything but "*" and "?" stands for itself.
        WildcardCase{u"b[1].txt", u"b[1].txt", true}, WildcardCase{u"b1.txt", u"b[1].txt", false},
        WildcardCase{u"a+b.txt", u"a+b.*", true}, WildcardCase{u"line\nbreak.jpg", u"*.jpg", true},
        // "?" stands for one whole character, also outside the basic plane.
        WildcardCase{u"\U0001F600.png", u"?.png", true}, WildcardCase{u"\U0001F600.png", u"??.png", false}));

}  // namespace
}  // namespace orvia
