#include "saver/library/FileTypeMenu.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(FileTypeMenuTest, FiveItemsInOrderCheckedAsTheirSwitches) {
    FormatSettings settings;
    settings.VideoOn = false;
    settings.TextOn = true;
    const QList<FileTypeMenuItem> items = GenerateFileTypeMenuItems(settings);
    const QStringList captions{"Image Files", "Video Files", "Sound Files", "Text Files", "Other Files"};
    const QList<bool> checked{true, false, false, true, false};
    ASSERT_EQ(items.size(), 5);
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].caption, captions[i]);
        EXPECT_EQ(items[i].checked, checked[i]) << i;
    }
}

TEST(FileTypeMenuTest, ClickingAnItemFlipsOnlyItsOwnSwitch) {
    FormatSettings settings;
    const QList<FileTypeMenuItem> items = GenerateFileTypeMenuItems(settings);
    ToggleFileType(settings, items[4]);  // "Other Files"
    EXPECT_TRUE(settings.OfficeOn);
    ToggleFileType(settings, items[0]);  // "Image Files"
    EXPECT_FALSE(settings.ImageOn);
    EXPECT_TRUE(settings.VideoOn);
    EXPECT_FALSE(settings.SoundOn);
    EXPECT_FALSE(settings.TextOn);
    ToggleFileType(settings, items[4]);
    EXPECT_FALSE(settings.OfficeOn);
}

}  // namespace
}  // namespace orvia
