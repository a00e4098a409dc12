// The soft edge blends pixel by pixel; GCC 12 only vectorises such loops from -O3 on.
#pragma GCC optimize("O3")

#include "saver/run/transitions/WipeEffects.h"

#include "saver/run/transitions/GaugeWipe.h"
#include "saver/run/transitions/PixelRows.h"

#include <array>
#include <cmath>
#include <utility>

namespace orvia {

namespace {

// Profiles give the column or row part of a gauge from the position c in (0, 1) across
// the picture; u = 2c - 1 runs from -1 to 1 with 0 at the centre.
using Profile = float (*)(double c);

// How far the bulge of a curved wipe and the point of an arrow lead the edge.
constexpr double kLead = 0.3;
// The depth and number of teeth of a zigzag edge.
constexpr double kToothDepth = 0.15;
constexpr double kTeeth = 8.0;
// The random spread of a speckled edge, as a share of the picture.
constexpr float kSpeckle = 0.25f;
// The width of a soft edge as a share of the picture: wide enough that the end picture
// is seen fading in across it rather than as a slightly blurred hard edge.
constexpr double kSoftEdge = 1.0 / 4.0;

double Centred(double c) {
    return 2.0 * c - 1.0;
}

float Flat(double) {
    return 0.0f;
}
float Rising(double c) {
    return float(c);
}
float Falling(double c) {
    return float(1.0 - c);
}
float FromCentre(double c) {
    return float(std::abs(Centred(c)));
}
float FromEdges(double c) {
    return float(-std::abs(Centred(c)));
}
float RisingSquared(double c) {
    return float(c * c);
}
float FallingSquared(double c) {
    return float((1.0 - c) * (1.0 - c));
}
float Bulge(double c) {
    return float(-kLead * (1.0 - Centred(c) * Centred(c)));
}
float Point(double c) {
    return float(-kLead * (1.0 - std::abs(Centred(c))));
}
float Teeth(double c) {
    const double phase = c * kTeeth - std::floor(c * kTeeth);
    return float(-kToothDepth * std::abs(2.0 * phase - 1.0));
}

struct GaugeWipeEntry {
    int code;
    Profile column;
    Profile row;
    GaugeCombination combination;
    float speckle;
};

constexpr auto Sum = GaugeCombination::Sum;
constexpr auto Larger = GaugeCombination::Larger;
constexpr auto Smaller = GaugeCombination::Smaller;

// Larger: the end picture grows as a rectangle (both parts below the level); Smaller:
// the start picture shrinks as one; Sum: the edge is the line where the parts add up to
// the level.
constexpr std::array kGaugeWipes{
    GaugeWipeEntry{5, Rising, Flat, Sum, 0.0f},                     // Wipe Left to Right
    GaugeWipeEntry{7, Falling, Flat, Sum, 0.0f},                    // Wipe Right to Left
    GaugeWipeEntry{9, Flat, Rising, Sum, 0.0f},                     // Wipe Top to Bottom
    GaugeWipeEntry{11, Flat, Falling, Sum, 0.0f},                   // Wipe Bottom to Top
    GaugeWipeEntry{27, FromCentre, FromCentre, Larger, 0.0f},       // Wipe Out from Center
    GaugeWipeEntry{28, FromEdges, FromEdges, Smaller, 0.0f},        // Wipe In to Center
    GaugeWipeEntry{49, Rising, Rising, Larger, 0.0f},               // Wipe from Top Left
    GaugeWipeEntry{50, Falling, Rising, Larger, 0.0f},              // Wipe from Top Right
    GaugeWipeEntry{51, Rising, Falling, Larger, 0.0f},              // Wipe from Bottom Left
    GaugeWipeEntry{52, Falling, Falling, Larger, 0.0f},             // Wipe from Bottom Right
    GaugeWipeEntry{53, Flat, FromEdges, Sum, 0.0f},                 // Wipe in from Top and Bottom
    GaugeWipeEntry{54, Flat, FromCentre, Sum, 0.0f},                // Wipe from Horizon
    GaugeWipeEntry{55, FromEdges, Flat, Sum, 0.0f},                 // Wipe in from Sides
    GaugeWipeEntry{56, FromCentre, Flat, Sum, 0.0f},                // Wipe out from Vertical Center
    GaugeWipeEntry{74, FromEdges, FromEdges, Larger, 0.0f},         // Quarters Wipe in to Center
    GaugeWipeEntry{77, Rising, Bulge, Sum, 0.0f},                   // Curved Wipe from Left
    GaugeWipeEntry{78, Falling, Bulge, Sum, 0.0f},                  // Curved Wipe from Right
    GaugeWipeEntry{79, Bulge, Rising, Sum, 0.0f},                   // Curved Wipe from Top
    GaugeWipeEntry{80, Bulge, Falling, Sum, 0.0f},                  // Curved Wipe from Bottom
    GaugeWipeEntry{81, RisingSquared, RisingSquared, Sum, 0.0f},    // Curved Wipe from Top Left
    GaugeWipeEntry{82, FallingSquared, RisingSquared, Sum, 0.0f},   // Curved Wipe from Top Right
    GaugeWipeEntry{83, RisingSquared, FallingSquared, Sum, 0.0f},   // Curved Wipe from Bottom Left
    GaugeWipeEntry{84, FallingSquared, FallingSquared, Sum, 0.0f},  // Curved Wipe from Bottom Right
    GaugeWipeEntry{133, Rising, Rising, Sum, 0.0f},                 // Wipe diagonal from Top Left
    GaugeWipeEntry{134, Falling, Rising, Sum, 0.0f},                // Wipe diagonal from Top Right
    GaugeWipeEntry{135, Rising, Falling, Sum, 0.0f},                // Wipe diagonal from Bottom Left
    GaugeWipeEntry{136, Falling, Falling, Sum, 0.0f},               // Wipe diagonal from Bottom Right
    GaugeWipeEntry{147, Rising, Flat, Sum, kSpeckle},               // Speckled Wipe from Left
    GaugeWipeEntry{148, Falling, Flat, Sum, kSpeckle},              // Speckled Wipe from Right
    GaugeWipeEntry{149, Flat, Rising, Sum, kSpeckle},               // Speckled Wipe from Top
    GaugeWipeEntry{150, Flat, Falling, Sum, kSpeckle},              // Speckled Wipe from Bottom
    GaugeWipeEntry{171, Rising, Point, Sum, 0.0f},                  // Arrow Wipe from Left
    GaugeWipeEntry{172, Falling, Point, Sum, 0.0f},                 // Arrow Wipe from Right
    GaugeWipeEntry{173, Point, Rising, Sum, 0.0f},                  // Arrow Wipe from Top
    GaugeWipeEntry{174, Point, Falling, Sum, 0.0f},                 // Arrow Wipe from Bottom
    GaugeWipeEntry{175, FromEdges, FromCentre, Sum, 0.0f},          // Horizontal Bow Tie Wipe
    GaugeWipeEntry{176, FromCentre, FromEdges, Sum, 0.0f},          // Vertical Bow Tie Wipe
    GaugeWipeEntry{179, Teeth, FromCentre, Sum, 0.0f},              // Zigzag Wipe from Horizon
    GaugeWipeEntry{180, FromCentre, Teeth, Sum, 0.0f},              // Zigzag Wipe from Vertical Center
    GaugeWipeEntry{184, FromCentre, Falling, Sum, 0.0f},            // Triangular Wipe (from the bottom centre)
    GaugeWipeEntry{190, Teeth, FromEdges, Sum, 0.0f},               // Zigzag Wipe To Horizon
    GaugeWipeEntry{191, FromEdges, Teeth, Sum, 0.0f},               // Zigzag Wipe To Vertical Center
};

std::vector<float> Sampled(Profile profile, int count) {
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        values[std::size_t(i)] = profile((i + 0.5) / count);
    }
    return values;
}

template <std::size_t Index>
void RenderTableWipe(const TransitionFrame& frame) {
    const GaugeWipeEntry& entry = kGaugeWipes[Index];
    WipeGauge gauge;
    gauge.columns = Sampled(entry.column, frame.start.width());
    gauge.rows = Sampled(entry.row, frame.start.height());
    gauge.combination = entry.combination;
    gauge.speckle = entry.speckle;
    RenderGaugeWipe(frame, gauge);
}

template <std::size_t... Indices>
TransitionRenderer TableWipeFor(int code, std::index_sequence<Indices...>) {
    TransitionRenderer found = nullptr;
    ((found = code == kGaugeWipes[Indices].code ? &RenderTableWipe<Indices> : found), ...);
    return found;
}

// The weight of the end picture at `position` (a share across the picture) while a soft
// edge of width kSoftEdge lies at `edge`: full behind the edge, none ahead of it.
int SoftWeight(double position, double edge) {
    return WeightOf((edge - position) / kSoftEdge);
}

// The edge of a soft wipe: it enters from before the picture and leaves it at the end.
double SoftEdgeAt(double progress) {
    return progress * (1.0 + kSoftEdge);
}

// A soft wipe along the rows: each row is start, end or one blend of them.
template <bool Downwards>
void RenderSoftRowWipe(const TransitionFrame& frame) {
    if (DrawEndpoint(frame)) {
        return;
    }
    const double edge = SoftEdgeAt(frame.progress);
    const int height = frame.start.height();
    for (int y = 0; y < height; ++y) {
        const double c = (y + 0.5) / height;
        const int weight = SoftWeight(Downwards ? c : 1.0 - c, edge);
        BlendPixels(reinterpret_cast<const QRgb*>(frame.start.constScanLine(y)),
                    reinterpret_cast<const QRgb*>(frame.end.constScanLine(y)),
                    reinterpret_cast<QRgb*>(frame.out.scanLine(y)), frame.start.width(), weight);
    }
}

// A soft wipe along the columns: the weights of the columns are worked out once, and
// only the columns of the edge are blended.
template <bool Rightwards>
void RenderSoftColumnWipe(const TransitionFrame& frame) {
    if (DrawEndpoint(frame)) {
        return;
    }
    const double edge = SoftEdgeAt(frame.progress);
    const int width = frame.start.width();
    std::vector<int> weights(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const double c = (x + 0.5) / width;
        weights[std::size_t(x)] = SoftWeight(Rightwards ? c : 1.0 - c, edge);
    }
    for (int y = 0; y < frame.start.height(); ++y) {
        const auto* start = reinterpret_cast<const QRgb*>(frame.start.constScanLine(y));
        const auto* end = reinterpret_cast<const QRgb*>(frame.end.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(frame.out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int weight = weights[std::size_t(x)];
            if (weight == 0) {
                out[x] = start[x];
            } else if (weight == kFullWeight) {
                out[x] = end[x];
            } else {
                BlendPixels(start + x, end + x, out + x, 1, weight);
            }
        }
    }
}

}  // namespace

TransitionRenderer WipeEffectFor(int code) {
    switch (code) {
    case 6: return &RenderSoftColumnWipe<true>;
    case 8: return &RenderSoftColumnWipe<false>;
    case 10: return &RenderSoftRowWipe<true>;
    case 12: return &RenderSoftRowWipe<false>;
    default: return TableWipeFor(code, std::make_index_sequence<kGaugeWipes.size()>());
    }
}

}  // namespace orvia
