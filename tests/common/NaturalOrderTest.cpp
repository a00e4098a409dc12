#include "common/NaturalOrder.h"

#include <gtest/gtest.h>
#include <QStringList>

#include <algorithm>

namespace orvia {
namespace {

TEST(NaturalOrder, SortsNamesAsAPersonReadsThem) {
    QStringList names{"IMG_10.jpg", "img_2.jpg", "IMG_1.jpg", "b.jpg", "a.jpg", "A.jpg", "IMG_100.jpg", "Zoo.jpg"};
    std::sort(names.begin(), names.end(), NaturalOrder());
    EXPECT_EQ(names, QStringList({"A.jpg", "a.jpg", "b.jpg", "IMG_1.jpg", "img_2.jpg", "IMG_10.jpg", "IMG_100.jpg",
                                  "Zoo.jpg"}));
}

}  // namespace
}  // namespace orvia
