#pragma once

#include <cstddef>
#include <vector>

namespace orvia {

// One running-sum box blur over `length` values `step` apart, `radius` values each side;
// values beyond the ends count as 0. `scratch` is working room the caller may reuse.
// Three passes each way come close to a Gaussian blur of three times the radius.
void BoxBlurPass(int* values, int length, std::ptrdiff_t step, int radius, std::vector<int>& scratch);

// The same pass down every column of a `width` x `height` block of rows, with the same
// results as BoxBlurPass on each column, but walking the rows in memory order, which
// is several times faster on a block larger than the cache.
void BoxBlurColumns(int* values, int width, int height, int radius, std::vector<int>& scratch);

}  // namespace orvia
