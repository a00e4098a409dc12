#include "saver/settings/GridLayout.h"

#include "tests/saver/settings/SettingsTestSupport.h"

namespace orvia::test {
namespace {

class GridLayoutTest : public SettingsTestBase {
protected:
    static GridLayout designLayout() {
        GridLayout layout;
        layout.columns = {{"colName", true, 0, -1, 200, 0}, {"colSize", true, 1, -1, 80, 0}};
        return layout;
    }
    void storeGridValue(const QString& name, const QString& text) {
        ASSERT_TRUE(store.writeString(RegistryRoot::CurrentUser, kGridLayoutKey, name, text));
    }
};

TEST_F(GridLayoutTest, WrittenLayoutIsReadBackExceptTheSavedOnlyValues) {
    GridLayout written = designLayout();
    written.flatStyle = true;
    written.autoWidth = true;
    written.showGroupPanel = true;
    written.autoPreview = true;
    written.columns[0] = {"colName", false, 1, 0, 150, 2};
    ASSERT_TRUE(WriteGridLayout(store, kGridLayoutKey, written));

    EXPECT_EQ(storedText("colName_Visible", kGridLayoutKey), "0");
    EXPECT_EQ(storedText("colName_Sorted", kGridLayoutKey), "2");
    EXPECT_EQ(storedText("ShowGroupPanel", kGridLayoutKey), "-1");
    EXPECT_EQ(storedText("AutoPreview", kGridLayoutKey), "-1");

    GridLayout read = designLayout();
    ReadGridLayout(store, kGridLayoutKey, read);
    EXPECT_TRUE(read.flatStyle);
    EXPECT_TRUE(read.autoWidth);
    EXPECT_FALSE(read.showGroupPanel);
    EXPECT_FALSE(read.autoPreview);
    const GridColumnLayout& name = read.columns[0];
    EXPECT_FALSE(name.visible);
    EXPECT_EQ(name.index, 1);
    EXPECT_EQ(name.groupIndex, 0);
    EXPECT_EQ(name.width, 150);
    EXPECT_EQ(name.sorted, 2);
    EXPECT_EQ(read.columns[1].width, 80);
}

TEST_F(GridLayoutTest, MissingOrUnusableValuesKeepTheDesignValues) {
    storeGridValue("FlatStyle", "True");
    storeGridValue("AutoWidth", "perhaps");
    storeGridValue("colName_Width", "wide");
    storeGridValue("colSize_Width", "120");

    GridLayout layout = designLayout();
    layout.autoWidth = true;
    ReadGridLayout(store, kGridLayoutKey, layout);
    EXPECT_TRUE(layout.flatStyle);
    EXPECT_TRUE(layout.autoWidth);
    EXPECT_EQ(layout.columns[0].width, 200);
    EXPECT_EQ(layout.columns[1].width, 120);
    EXPECT_TRUE(layout.columns[1].visible);
}

TEST_F(GridLayoutTest, ReadingDoesNotCreateTheKey) {
    GridLayout layout = designLayout();
    ReadGridLayout(store, kGridLayoutKey, layout);
    EXPECT_FALSE(store.keyExists(RegistryRoot::CurrentUser, kGridLayoutKey));
    EXPECT_EQ(layout.columns[0].width, 200);
}

}  // namespace
}  // namespace orvia::test
