#include "saver/imaging/ResamplerLanczos3.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

namespace orvia {

namespace {

constexpr double kLobes = 3.0;

double sinc(double x) {
    if (x == 0.0) {
        return 1.0;
    }
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double lanczos3(double x) {
    return std::abs(x) < kLobes ? sinc(x) * sinc(x / kLobes) : 0.0;
}

// One pixel's four channels, filtered in one go: GCC and Clang vector types give four
// lanes of arithmetic without relying on the optimiser to find them.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));
using Short8 = short __attribute__((vector_size(16)));
using Byte16 = uchar __attribute__((vector_size(16)));
using Byte4 = uchar __attribute__((vector_size(4)));

Float4 loadFloats(const float* values) {
    Float4 result;
    std::memcpy(&result, values, sizeof result);
    return result;
}

// Widening by interleaving with zeros: on a little-endian machine the pairs read as the
// same numbers one size up, and the shuffles map onto whole SSE/NEON registers, where a
// byte-to-float conversion of single lanes would be done one lane at a time.
Short8 lowBytesToShorts(Byte16 bytes) {
    const Byte16 zero = {};
    return reinterpret_cast<Short8>(
        __builtin_shufflevector(bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

Short8 highBytesToShorts(Byte16 bytes) {
    const Byte16 zero = {};
    return reinterpret_cast<Short8>(
        __builtin_shufflevector(bytes, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

Float4 lowShortsToFloats(Short8 shorts) {
    const Short8 zero = {};
    return __builtin_convertvector(
        reinterpret_cast<Int4>(__builtin_shufflevector(shorts, zero, 0, 8, 1, 9, 2, 10, 3, 11)), Float4);
}

Float4 highShortsToFloats(Short8 shorts) {
    const Short8 zero = {};
    return __builtin_convertvector(
        reinterpret_cast<Int4>(__builtin_shufflevector(shorts, zero, 4, 12, 5, 13, 6, 14, 7, 15)), Float4);
}

// Converts `count` channel bytes to floats, sixteen at a time where the layout allows.
void bytesToFloats(const uchar* bytes, float* floats, std::size_t count) {
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 16 <= count; i += 16) {
            Byte16 chunk;
            std::memcpy(&chunk, bytes + i, sizeof chunk);
            const Short8 low = lowBytesToShorts(chunk);
            const Short8 high = highBytesToShorts(chunk);
            const Float4 parts[4] = {lowShortsToFloats(low), highShortsToFloats(low), lowShortsToFloats(high),
                                     highShortsToFloats(high)};
            std::memcpy(floats + i, parts, sizeof parts);
        }
    }
    for (; i < count; ++i) {
        floats[i] = bytes[i];
    }
}

void storePixel(Float4 value, uchar* pixel) {
    const Float4 lowest = {0.0f, 0.0f, 0.0f, 0.0f};
    const Float4 highest = {255.0f, 255.0f, 255.0f, 255.0f};
    value += 0.5f;
    value = value < lowest ? lowest : value;
    value = value > highest ? highest : value;
    const Byte4 bytes = __builtin_convertvector(__builtin_convertvector(value, Int4), Byte4);
    std::memcpy(pixel, &bytes, sizeof bytes);
}

}  // namespace

void ResamplerLanczos3::computeWeights(int sourceSize, int targetSize, Weights& weights) {
    const double scale = double(sourceSize) / targetSize;
    // When shrinking, the filter widens so that every source pixel contributes.
    const double filterScale = std::max(scale, 1.0);
    const double support = kLobes * filterScale;
    weights.maxTaps = static_cast<int>(std::ceil(support)) * 2 + 1;
    weights.first.assign(targetSize, 0);
    weights.count.assign(targetSize, 0);
    weights.values.assign(std::size_t(targetSize) * weights.maxTaps, 0.0f);
    for (int i = 0; i < targetSize; ++i) {
        const double centre = (i + 0.5) * scale;
        const int first = std::max(static_cast<int>(centre - support + 0.5), 0);
        const int last = std::min(static_cast<int>(centre + support + 0.5), sourceSize);
        const int count = std::min(last - first, weights.maxTaps);
        float* values = &weights.values[std::size_t(i) * weights.maxTaps];
        double total = 0.0;
        for (int k = 0; k < count; ++k) {
            const double weight = lanczos3((first + k - centre + 0.5) / filterScale);
            values[k] = static_cast<float>(weight);
            total += weight;
        }
        for (int k = 0; k < count && total != 0.0; ++k) {
            values[k] = static_cast<float>(values[k] / total);
        }
        weights.first[i] = first;
        weights.count[i] = count;
    }
}

// Source row `y` as floats. Filter windows only move down, and a window spans at most
// maxTaps consecutive rows, so a ring of maxTaps slots never drops a row still needed.
const float* ResamplerLanczos3::sourceRow(const QImage& source, int y) {
    const std::size_t values = std::size_t(source.width()) * 4;
    const int slot = y % rowWeights_.maxTaps;
    float* row = rowRing_.data() + std::size_t(slot) * values;
    if (ringRows_[slot] != y) {
        bytesToFloats(source.constScanLine(y), row, values);
        ringRows_[slot] = y;
    }
    return row;
}

void ResamplerLanczos3::filterColumns(const QImage& source, int y) {
    const int taps = rowWeights_.count[y];
    const float* weights = &rowWeights_.values[std::size_t(y) * rowWeights_.maxTaps];
    for (int k = 0; k < taps; ++k) {
        windowRows_[k] = sourceRow(source, rowWeights_.first[y] + k);
    }
    const float* const* rows = windowRows_.data();
    const std::size_t values = std::size_t(source.width()) * 4;
    float* sums = columnSums_.data();
    std::size_t v = 0;
    // Four pixels at a time keep four independent sums in flight.
    for (; v + 16 <= values; v += 16) {
        Float4 partial[4] = {};
        for (int k = 0; k < taps; ++k) {
            for (int p = 0; p < 4; ++p) {
                partial[p] += weights[k] * loadFloats(rows[k] + v + p * 4);
            }
        }
        std::memcpy(sums + v, partial, sizeof partial);
    }
    for (; v < values; v += 4) {
        Float4 sum = {};
        for (int k = 0; k < taps; ++k) {
            sum += weights[k] * loadFloats(rows[k] + v);
        }
        std::memcpy(sums + v, &sum, sizeof sum);
    }
}

void ResamplerLanczos3::filterRow(uchar* out, int width, bool premultiplied) const {
    constexpr int alphaByte = std::endian::native == std::endian::little ? 3 : 0;
    for (int x = 0; x < width; ++x) {
        const float* weights = &columnWeights_.values[std::size_t(x) * columnWeights_.maxTaps];
        const float* pixel = columnSums_.data() + std::size_t(columnWeights_.first[x]) * 4;
        const int taps = columnWeights_.count[x];
        // Even and odd taps in two sums, so the additions do not wait on each other.
        Float4 even = {};
        Float4 odd = {};
        int k = 0;
        for (; k + 2 <= taps; k += 2) {
            even += weights[k] * loadFloats(pixel + std::size_t(k) * 4);
            odd += weights[k + 1] * loadFloats(pixel + std::size_t(k + 1) * 4);
        }
        if (k < taps) {
            even += weights[k] * loadFloats(pixel + std::size_t(k) * 4);
        }
        uchar* result = out + std::size_t(x) * 4;
        storePixel(even + odd, result);
        if (premultiplied) {
            // The filter's negative lobes can push a colour above its alpha.
            for (int c = 0; c < 4; ++c) {
                result[c] = std::min(result[c], result[alphaByte]);
            }
        }
    }
}

QImage ResamplerLanczos3::resample(const QImage& source, int width, int height) {
    const bool premultiplied = source.hasAlphaChannel();
    const QImage input =
        source.convertToFormat(premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QImage result(width, height, input.format());
    if (input.isNull() || result.isNull()) {
        return {};
    }
    computeWeights(input.height(), height, rowWeights_);
    computeWeights(input.width(), width, columnWeights_);
    const std::size_t rowValues = std::size_t(input.width()) * 4;
    try {
        rowRing_.resize(rowValues * rowWeights_.maxTaps);
        columnSums_.resize(rowValues);
    } catch (const std::bad_alloc&) {
        return {};
    }
    ringRows_.assign(std::size_t(rowWeights_.maxTaps), -1);
    windowRows_.resize(std::size_t(rowWeights_.maxTaps));
    for (int y = 0; y < height; ++y) {
        filterColumns(input, y);
        filterRow(result.scanLine(y), width, premultiplied);
    }
    return result;
}

}  // namespace orvia
