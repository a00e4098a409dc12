#pragma once

#include <QImage>

#include <vector>

namespace orvia {

// A Lanczos-3 resampler in two separable passes with the filter weights computed once
// per output row and column. Each output row is filtered down its columns into one row
// of floats and then along that row, so no full-size intermediate picture is needed;
// source rows are converted to floats once and kept while the filter window covers them.
// The buffers stay allocated between calls, as a slideshow resizes photo after photo.
class ResamplerLanczos3 {
public:
    // `source` resampled to width x height (both > 0); a null image when memory runs out.
    // Pictures with alpha come back premultiplied, others as RGB32.
    QImage resample(const QImage& source, int width, int height);

private:
    // For each output index, the first source index and its run of weights.
    struct Weights {
        std::vector<int> first;
        std::vector<int> count;
        std::vector<float> values;  // `maxTaps` per output index
        int maxTaps = 0;
    };

    static void computeWeights(int sourceSize, int targetSize, Weights& weights);
    const float* sourceRow(const QImage& source, int y);
    void filterColumns(const QImage& source, int y);
    void filterRow(uchar* out, int width, bool premultiplied) const;

    Weights columnWeights_;
    Weights rowWeights_;
    std::vector<float> rowRing_;            // rowWeights_.maxTaps source rows as floats
    std::vector<int> ringRows_;             // which source row each ring slot holds, -1 for none
    std::vector<const float*> windowRows_;  // the rows of the current filter window
    std::vector<float> columnSums_;         // one output row filtered vertically, full source width
};

}  // namespace orvia
