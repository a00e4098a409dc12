#include "saver/config/DisplayPage.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>

namespace orvia {
namespace {

TEST(DisplayPageTest, EachModePictureFoundInTheProgramFolderFillsItsBoxAndAMissingOneLeavesItEmpty) {
    const QString folder = test::freshFolder("program") + "/";
    QImage picture(240, 180, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(folder + "modepop.jpg"));
    test::writeFile(folder + "modewall.jpg", "not a picture");

    DisplayPage page;
    page.loadPictures(folder);
    for (const char* name : {"modenorm.jpg", "modems.jpg", "modewall.jpg"}) {
        EXPECT_TRUE(page.findChild<QLabel*>(name)->pixmap().isNull()) << name;
    }
    const QPixmap shown = page.findChild<QLabel*>("modepop.jpg")->pixmap();
    EXPECT_EQ(shown.size(), QSize(120, 90));
}

}  // namespace
}  // namespace orvia
