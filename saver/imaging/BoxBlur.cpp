#include "saver/imaging/BoxBlur.h"

#include <algorithm>

namespace orvia {

void BoxBlurPass(int* values, int length, std::ptrdiff_t step, int radius, std::vector<int>& scratch) {
    scratch.clear();
    for (int i = 0; i < length; ++i) {
        scratch.push_back(values[i * step]);
    }
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i < std::min(radius, length); ++i) {
        sum += scratch[std::size_t(i)];
    }
    for (int i = 0; i < length; ++i) {
        if (i + radius < length) {
            sum += scratch[std::size_t(i + radius)];
        }
        values[i * step] = sum / window;
        if (i - radius >= 0) {
            sum -= scratch[std::size_t(i - radius)];
        }
    }
}

}  // namespace orvia
