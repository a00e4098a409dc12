#include "saver/config/MusicPage.h"

#include "saver/config/TKHeaderPanel2.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

namespace orvia {
namespace {

QStringList Entries(QListWidget& list) {
    QStringList entries;
    for (int row = 0; row < list.count(); ++row) {
        entries << list.item(row)->text();
    }
    return entries;
}

TEST(MusicPageTest, MovingWrapsRoundAndRemovingSelectsTheEntryAtTheFormerPlace) {
    MusicPage page;
    page.chkBGMusic().setChecked(true);
    QListWidget& list = page.lbxBGMusic();
    list.addItems({"a", "b", "c", "d"});
    const auto press = [&](const char* name) { page.findChild<QPushButton*>(name)->click(); };

    list.setCurrentRow(0);
    press("btnMoveUp");
    EXPECT_EQ(Entries(list), QStringList({"b", "c", "d", "a"}));
    EXPECT_EQ(list.currentRow(), 3);
    press("btnMoveDown");
    EXPECT_EQ(Entries(list), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(list.currentRow(), 0);

    list.setCurrentRow(3, QItemSelectionModel::ClearAndSelect);
    list.setCurrentRow(2, QItemSelectionModel::Select);
    press("btnRemoveSound");
    EXPECT_EQ(Entries(list), QStringList({"a", "b"}));
    EXPECT_EQ(list.currentRow(), 1) << "the last entry once the list became shorter";
}

TEST(MusicPageTest, ThePlaylistControlsServeOnlyWhileMusicIsOn) {
    MusicPage page;
    page.show();
    auto* mute = page.findChild<QCheckBox*>("chkMuteSystemDuringSS");
    auto* add = page.findChild<QPushButton*>("btnAddSound");
    auto* remove = page.findChild<QPushButton*>("btnRemoveSound");
    page.lbxBGMusic().addItem("a");
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(mute->isVisible());
    page.chkBGMusic().setChecked(true);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(mute->isVisible());
    EXPECT_FALSE(remove->isEnabled()) << "nothing selected";
    page.lbxBGMusic().setCurrentRow(0);
    EXPECT_TRUE(remove->isEnabled());
}

// The header panel holds the two switches and ends 4 pixels below the last one shown.
TEST(MusicPageTest, TheHeaderPanelShrinksWhenTheMuteSwitchGoes) {
    MusicPage page;
    page.show();
    auto& header = *page.findChild<TKHeaderPanel2*>("pnlHeader");
    QCheckBox& music = page.chkBGMusic();
    QCheckBox& mute = *page.findChild<QCheckBox*>("chkMuteSystemDuringSS");
    const auto endsBelow = [&header](QCheckBox& box) {
        const int boxBottom = box.mapTo(&header, QPoint(0, box.height())).y();
        return test::WaitUntil([&] { return header.height() == boxBottom + 4; }, 2000);
    };
    QSignalSpy heights(&header, &TKHeaderPanel2::OnChangeHeight);
    EXPECT_TRUE(endsBelow(mute));

    music.setChecked(true);
    EXPECT_TRUE(endsBelow(music));
    ASSERT_FALSE(heights.isEmpty());
    EXPECT_EQ(heights.constLast().at(0).toInt(), header.height()) << "the new height is told";

    music.setChecked(false);
    EXPECT_TRUE(endsBelow(mute));
}

}  // namespace
}  // namespace orvia
