#include "saver/imaging/BoxBlur.h"

#include <algorithm>
#include <functional>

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

// Each column keeps its running sum in `sums`. A row is overwritten once blurred, but
// leaves the window only `radius` rows later, so the last radius + 1 rows as they were
// wait in a ring in `scratch`.
void BoxBlurColumns(int* values, int width, int height, int radius, std::vector<int>& scratch) {
    const auto w = std::size_t(width);
    const int ringRows = radius + 1;
    scratch.assign(w * std::size_t(ringRows + 1), 0);
    int* sums = scratch.data();
    const auto row = [&](int y) { return values + std::ptrdiff_t(y) * width; };
    const auto kept = [&](int y) { return scratch.data() + w * std::size_t(1 + y % ringRows); };
    for (int y = 0; y < std::min(radius, height); ++y) {
        std::transform(sums, sums + w, row(y), sums, std::plus<>());
    }
    const int window = 2 * radius + 1;
    for (int y = 0; y < height; ++y) {
        if (y + radius < height) {
            std::transform(sums, sums + w, row(y + radius), sums, std::plus<>());
        }
        int* current = row(y);
        std::copy_n(current, w, kept(y));
        std::transform(sums, sums + w, current, [window](int sum) { return sum / window; });
        if (y - radius >= 0) {
            std::transform(sums, sums + w, kept(y - radius), sums, std::minus<>());
        }
    }
}

}  // namespace orvia
