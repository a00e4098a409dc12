#include "saver/config/OtherPage.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QSignalSpy>

namespace orvia {
namespace {

TEST(OtherPageTest, TheDescriptionIsWantedWhileEitherCaptionLineShowsIt) {
    OtherPage page;
    auto& top = *page.findChild<QComboBox*>("cmbTopDisplay");
    auto& bottom = *page.findChild<QComboBox*>("cmbBottomDisplay");
    QSignalSpy changes(&page, &OtherPage::captionChoiceChanged);
    const struct {
        int top;
        int bottom;
        bool shown;
    } cases[] = {{4, 0, true}, {1, 4, true}, {3, 6, false}, {0, 0, false}};
    for (const auto& choice : cases) {
        top.setCurrentIndex(top.findData(choice.top));
        bottom.setCurrentIndex(bottom.findData(choice.bottom));
        EXPECT_EQ(page.descriptionShown(), choice.shown) << choice.top << " " << choice.bottom;
    }
    EXPECT_EQ(changes.count(), 7) << "every change of a choice is told";
}

}  // namespace
}  // namespace orvia
