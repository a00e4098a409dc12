#include "saver/run/TransitionIcons.h"

#include "saver/run/TransitionCatalogue.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>

namespace orvia {
namespace {

TEST(TransitionIcons, EveryListedEffectHasItsPicture) {
    TransitionIcons icons(QStringLiteral(ORVIA_PROGRAM_DIR "/"));
    for (const TransitionCatalogue::Entry* entry = TransitionCatalogue::begin(); entry != TransitionCatalogue::end();
         ++entry) {
        bool found = false;
        const QImage& icon = icons.icon(TransitionIcons::ResourceOfCode(entry->code), &found);
        EXPECT_EQ(found, TransitionCatalogue::IsListed(entry->code)) << entry->code;
        EXPECT_EQ(icon.width() > 1, found) << entry->code;
    }
}

TEST(TransitionIcons, AMissingFileGivesNoIconAndIsTriedAgain) {
    const QString folder = test::freshFolder(QStringLiteral("program")) + QLatin1Char('/');
    TransitionIcons icons(folder);
    bool found = true;
    EXPECT_EQ(icons.icon(3000, &found).size(), QSize(1, 1));
    EXPECT_FALSE(found);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVIA_PROGRAM_DIR "/KResrce.rcc"), folder + "KResrce.rcc"));
    EXPECT_GT(icons.icon(3000, &found).width(), 1) << "the file is looked for again";
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace orvia
