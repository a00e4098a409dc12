#include "saver/library/QtImageFormatSource.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(QtImageFormatSourceTest, ReadableListNamesQtFormatsAsUpperCaseMasksWithIconsOnce) {
    const QString list = QtImageFormatSource().readableImageList();
    EXPECT_TRUE(list.startsWith("*.")) << list.toStdString();
    EXPECT_TRUE(list.endsWith(";"));
    EXPECT_TRUE(list.contains("*.PNG;"));
    EXPECT_TRUE(list.contains("*.BMP;"));
    EXPECT_EQ(list.count("*.ICO;"), 1);
    EXPECT_EQ(list, list.toUpper());
}

}  // namespace
}  // namespace orvia
