#include "saver/run/transitions/OtherEffects.h"

#include "saver/run/transitions/ShapeMasks.h"
#include "saver/run/transitions/StripPatterns.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace orvia {

namespace {

constexpr double kBlindShare = 1.0 / 12.0;
// Uneven blinds repeat these relative slat widths across the picture; each slat opens
// from its leading edge, the later ones a little later.
constexpr std::array<double, 10> kUnevenSlats{3.0, 1.0, 2.0, 5.0, 1.5, 4.0, 2.5, 1.0, 3.5, 2.0};
constexpr double kUnevenLead = 0.4;
// Rectangles: rows of the grid, and the share of the transition over which the wave of
// rectangles crosses the picture.
constexpr int kRectangleRows = 6;
constexpr double kRectangleWave = 0.5;

// Which way along the strips an effect runs, and whether its strips are rows or columns.
struct Direction {
    Strips strips;
    bool backward;
};

double Along(double position, bool backward) {
    return backward ? 1.0 - position : position;
}

// Horizontal blinds are slats of rows, each opening downwards at the same time.
void BuildBlinds(ThresholdField& field, int code, quint32) {
    const Strips strips = code == 159 ? Strips::Rows : Strips::Columns;
    const int thickness = StripThickness(field, strips, kBlindShare);
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            const int offset = strips == Strips::Rows ? y % thickness : x % thickness;
            field.at(x, y) = float((offset + 0.5) / thickness);
        }
    }
}

// The slat holding `position` (a share of the picture) and how far into it that is.
struct SlatPlace {
    double start;
    double within;
};

SlatPlace UnevenSlatAt(double position) {
    const double total = std::accumulate(kUnevenSlats.begin(), kUnevenSlats.end(), 0.0);
    double start = 0.0;
    for (double width : kUnevenSlats) {
        const double share = width / total;
        if (position < start + share) {
            return {start, (position - start) / share};
        }
        start += share;
    }
    return {start, 1.0};
}

void BuildUnevenBlinds(ThresholdField& field, int code, quint32) {
    const Direction direction = code == 161   ? Direction{Strips::Columns, false}
                                : code == 162 ? Direction{Strips::Columns, true}
                                : code == 163 ? Direction{Strips::Rows, false}
                                              : Direction{Strips::Rows, true};
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            const double position = direction.strips == Strips::Columns ? field.u(x) : field.v(y);
            const SlatPlace slat = UnevenSlatAt(Along(position, direction.backward));
            field.at(x, y) = float(kUnevenLead * slat.start + (1.0 - kUnevenLead) * slat.within);
        }
    }
}

// A wave of rectangles: each grows in its cell, those nearer the named edge first.
void BuildRectangles(ThresholdField& field, int code, quint32) {
    const int columns = SquareCellColumns(field, kRectangleRows);
    const bool acrossColumns = code == 165 || code == 166;
    const bool backward = code == 166 || code == 168;
    const int waveSteps = std::max(1, (acrossColumns ? columns : kRectangleRows) - 1);
    CellTiming timing;
    timing.length = 1.0 - kRectangleWave;
    for (int row = 0; row < kRectangleRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const double step = double(acrossColumns ? column : row) / waveSteps;
            timing.starts.push_back(kRectangleWave * Along(step, backward));
        }
    }
    FillCellShapes(field, Shape::Rectangle, columns, kRectangleRows, timing);
}

}  // namespace

TransitionRenderer OtherEffectFor(int code) {
    if (TransitionRenderer blinds = RevealRendererFor<&BuildBlinds, 159, 160>(code)) {
        return blinds;
    }
    if (TransitionRenderer uneven = RevealRendererFor<&BuildUnevenBlinds, 161, 162, 163, 164>(code)) {
        return uneven;
    }
    return RevealRendererFor<&BuildRectangles, 165, 166, 167, 168>(code);
}

}  // namespace orvia
