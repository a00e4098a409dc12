#include "saver/library/FileFilters.h"

#include "common/PathRoutines.h"
#include "saver/library/FileExtension.h"
#include "saver/settings/FormatSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(FileFiltersTest, IgnoresShortcutsAlwaysAndThumbnailsUnlessShown) {
    struct Case {
        const char* name;
        bool ignoredWhenThbHidden;
        bool ignoredWhenThbShown;
    };
    const Case cases[] = {
        {"/photos/link.lnk", true, true},       {"/photos/Link.LNK", true, true},
        {"/photos/beach_thb.jpg", true, false}, {"/photos/BEACH_THB_2.JPG", true, false},
        {"/photos/beach.jpg", false, false},    {"/photos/thb.jpg", false, false},
        {"/photos/lnk", false, false},          {"/photos/beach_thbx.jpg", false, false},
    };
    for (const Case& c : cases) {
        const FileExtension extension = FileExtension::of(c.name);
        EXPECT_EQ(IgnoreFileType(c.name, extension, false), c.ignoredWhenThbHidden) << c.name;
        EXPECT_EQ(IgnoreFileType(c.name, extension, true), c.ignoredWhenThbShown) << c.name;
    }
}

FormatSettings allLists() {
    FormatSettings settings;
    settings.ImageFormat = "*.jpg;";
    settings.VideoFormat = "*.mpg;";
    settings.SoundFormat = "*.wav;";
    settings.TextFormat = "*.txt;";
    settings.OfficeFormat = "*.htm;";
    return settings;
}

TEST(FileFiltersTest, FilterJoinsTheListsOfTheKindsSwitchedOnInMenuOrder) {
    FormatSettings settings = allLists();
    EXPECT_EQ(GetCurrentFilter(settings), "*.jpg;*.mpg;");  // the default switches
    settings.ImageOn = false;
    settings.SoundOn = settings.TextOn = settings.OfficeOn = true;
    EXPECT_EQ(GetCurrentFilter(settings), "*.mpg;*.wav;*.txt;*.htm;");
}

TEST(FileFiltersTest, NothingSwitchedOnOrOnlyEmptyListsLetsEveryFileThrough) {
    FormatSettings settings = allLists();
    settings.ImageOn = settings.VideoOn = false;
    EXPECT_EQ(GetCurrentFilter(settings), "*.*");
    // Files of no kind and without extension pass too.
    EXPECT_TRUE(ExtensionInList("/photos/README", GetCurrentFilter(settings)));
    EXPECT_TRUE(ExtensionInList("/photos/a.xyz", GetCurrentFilter(settings)));

    FormatSettings emptyLists;
    EXPECT_EQ(GetCurrentFilter(emptyLists), "*.*");
}

}  // namespace
}  // namespace orvia
