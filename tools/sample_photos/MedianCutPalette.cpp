#include "tools/sample_photos/MedianCutPalette.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace orvia {

namespace {

struct ColourCount {
    QRgb colour;
    qint64 pixels;
};
using ColourGroup = std::vector<ColourCount>;

int channelValue(QRgb colour, int channel) {
    return std::array{qRed(colour), qGreen(colour), qBlue(colour)}[size_t(channel)];
}

struct Spread {
    int channel = 0;
    int width = 0;
};

Spread widestChannel(const ColourGroup& group) {
    Spread widest;
    for (int channel = 0; channel < 3; ++channel) {
        const auto [low, high] =
            std::minmax_element(group.begin(), group.end(), [channel](const auto& a, const auto& b) {
                return channelValue(a.colour, channel) < channelValue(b.colour, channel);
            });
        const int width = channelValue(high->colour, channel) - channelValue(low->colour, channel);
        if (width > widest.width)
            widest = {channel, width};
    }
    return widest;
}

// The colours of all frames with the number of pixels of each, in a fixed order: QHash
// iterates in a different order in every process.
ColourGroup countColours(const QList<QImage>& frames) {
    QHash<QRgb, qint64> counts;
    for (const QImage& frame : frames) {
        const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                ++counts[line[x] | 0xff000000u];
        }
    }
    ColourGroup colours;
    colours.reserve(size_t(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        colours.push_back({it.key(), it.value()});
    std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.colour < b.colour; });
    return colours;
}

// Splits `group` across `channel` where half of its pixels lie on either side; both
// halves keep at least one colour.
std::pair<ColourGroup, ColourGroup> splitAtMedian(ColourGroup group, int channel) {
    std::stable_sort(group.begin(), group.end(), [channel](const auto& a, const auto& b) {
        return channelValue(a.colour, channel) < channelValue(b.colour, channel);
    });
    qint64 total = 0;
    for (const ColourCount& entry : group)
        total += entry.pixels;
    qint64 seen = 0;
    size_t cut = 1;
    while (cut < group.size() - 1 && (seen += group[cut - 1].pixels) < total / 2)
        ++cut;
    return {ColourGroup(group.begin(), group.begin() + qsizetype(cut)),
            ColourGroup(group.begin() + qsizetype(cut), group.end())};
}

QRgb averageColour(const ColourGroup& group) {
    double red = 0, green = 0, blue = 0, total = 0;
    for (const ColourCount& entry : group) {
        red += qRed(entry.colour) * double(entry.pixels);
        green += qGreen(entry.colour) * double(entry.pixels);
        blue += qBlue(entry.colour) * double(entry.pixels);
        total += double(entry.pixels);
    }
    return qRgb(int(red / total + 0.5), int(green / total + 0.5), int(blue / total + 0.5));
}

}  // namespace

QList<QRgb> medianCutPalette(const QList<QImage>& frames, int maxColours) {
    std::vector<ColourGroup> groups;
    if (ColourGroup all = countColours(frames); !all.empty())
        groups.push_back(std::move(all));
    while (int(groups.size()) < maxColours) {
        size_t widest = groups.size();
        Spread widestSpread;
        for (size_t index = 0; index < groups.size(); ++index) {
            const Spread spread = groups[index].size() > 1 ? widestChannel(groups[index]) : Spread{};
            if (spread.width > widestSpread.width) {
                widest = index;
                widestSpread = spread;
            }
        }
        if (widest == groups.size())
            break;  // every group holds a single colour
        auto [first, second] = splitAtMedian(std::move(groups[widest]), widestSpread.channel);
        groups[widest] = std::move(first);
        groups.push_back(std::move(second));
    }
    QList<QRgb> palette;
    for (const ColourGroup& group : groups)
        palette.append(averageColour(group));
    return palette;
}

}  // namespace orvia
