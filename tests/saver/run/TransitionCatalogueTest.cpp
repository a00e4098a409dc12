#include "saver/run/TransitionCatalogue.h"

#include <gtest/gtest.h>
#include <QSet>

#include <random>

namespace orvia {
namespace {

using namespace TransitionCatalogue;

std::function<int(int)> Seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*engine); };
}

TEST(TransitionCatalogue, CodesNamesAndGroups) {
    int listed = 0;
    int code = 0;
    for (const Entry* entry = begin(); entry != end(); ++entry) {
        EXPECT_EQ(entry->code, ++code) << "one entry per code, in order";
        listed += IsListed(entry->code) ? 1 : 0;
    }
    EXPECT_EQ(code, 224);
    EXPECT_EQ(listed, 208) << "the groups 1..17";
    EXPECT_EQ(TransitionName(0), "Cross Fade");
    EXPECT_EQ(TransitionName(40), "Expand in from Top");
    EXPECT_EQ(TransitionName(223), "Expand Out from Center");
    EXPECT_EQ(TransitionName(224), "ERROR");
    EXPECT_EQ(TransitionName(-1), "ERROR");
    EXPECT_EQ(GroupName(Find(183)->group), "Center In and Out Wipes");
    EXPECT_EQ(GroupName(0), "Sliding Text");
    EXPECT_EQ(GroupName(19), "Unknown");
    EXPECT_FALSE(IsListed(2)) << "unused";
    EXPECT_FALSE(IsListed(215)) << "sliding text";
}

TEST(TransitionCatalogue, TheDefaultSelection) {
    const QString selection = DefaultSelection();
    ASSERT_EQ(selection.size(), 224);
    EXPECT_EQ(selection.count(u'1'), 208 - 15) << "every listed effect but the fifteen marked off";
    for (int code : {1, 41, 150, 208, 214}) {
        EXPECT_EQ(selection[code - 1], u'1') << code;
    }
    for (int code : {2, 3, 4, 151, 158, 161, 164, 165, 209, 210, 215, 224}) {
        EXPECT_EQ(selection[code - 1], u'0') << code;
    }
}

TEST(TransitionCatalogue, TheRandomChoice) {
    QString single(214, u'0');
    single[40] = u'1';
    for (unsigned seed = 1; seed <= 20; ++seed) {
        EXPECT_EQ(ChooseTransition(single, Seeded(seed)), 41);
    }
    // A source that never lands on position 40 leaves only the fallback.
    int calls = 0;
    const auto missing = [&calls](int bound) { return ++calls <= 2000 ? 0 : bound - 1; };
    EXPECT_EQ(ChooseTransition(single, missing), 214);

    for (const QString& selection : {QString(214, u'0'), QString(), DefaultSelection()}) {
        QSet<int> codes;
        const auto random = Seeded(7);
        for (int i = 0; i < 3000; ++i) {
            const int code = ChooseTransition(selection, random);
            ASSERT_GE(code, 1);
            ASSERT_LE(code, 214);
            codes.insert(code);
        }
        EXPECT_EQ(codes.size(), 214) << "a uniform pick over 1..214 for a selection of " << selection.size();
    }
}

}  // namespace
}  // namespace orvia
