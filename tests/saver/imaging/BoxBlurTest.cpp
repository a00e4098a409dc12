#include "saver/imaging/BoxBlur.h"

#include <gtest/gtest.h>

#include <random>

namespace orvia {
namespace {

// The blur down all columns at once must give what the one-line pass gives column by
// column, whatever the radius is against the height (a window larger than the column
// included).
TEST(BoxBlurColumns, MatchesTheSinglePassOnEveryColumn) {
    struct Case {
        int width;
        int height;
        int radius;
    };
    for (const Case& c : {Case{7, 30, 1}, Case{13, 25, 4}, Case{5, 6, 5}, Case{3, 2, 9}, Case{1, 1, 1}}) {
        std::mt19937 engine(unsigned(c.width * 100 + c.radius));
        std::vector<int> values(std::size_t(c.width * c.height));
        for (int& value : values) {
            value = int(engine() % 256);
        }
        std::vector<int> expected = values;
        std::vector<int> scratch;
        for (int x = 0; x < c.width; ++x) {
            BoxBlurPass(expected.data() + x, c.height, c.width, c.radius, scratch);
        }
        BoxBlurColumns(values.data(), c.width, c.height, c.radius, scratch);
        EXPECT_EQ(values, expected) << c.width << " x " << c.height << ", radius " << c.radius;
    }
}

}  // namespace
}  // namespace orvia
