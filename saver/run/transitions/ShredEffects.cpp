#include "saver/run/transitions/ShredEffects.h"

#include "saver/run/transitions/StripPatterns.h"

#include <algorithm>
#include <array>

namespace orvia {

namespace {

// Shreds are about 1/64 of the picture thick; each starts up to half the transition late.
constexpr double kShredShare = 1.0 / 64.0;
constexpr double kMostDelay = 0.5;

struct ShredSet {
    Strips strips;
    Sweep sweep;
};

// Codes with two sets interleave them: a cell shows the end picture once either set
// has reached it.
struct Shred {
    int code;
    std::array<ShredSet, 2> sets;
    int setCount;
};

constexpr ShredSet kFromLeft{Strips::Rows, Sweep::Forward};
constexpr ShredSet kFromRight{Strips::Rows, Sweep::Backward};
constexpr ShredSet kFromTop{Strips::Columns, Sweep::Forward};
constexpr ShredSet kFromBottom{Strips::Columns, Sweep::Backward};
constexpr ShredSet kOutFromHorizon{Strips::Columns, Sweep::Outward};
constexpr ShredSet kInToHorizon{Strips::Columns, Sweep::Inward};
constexpr ShredSet kOutFromVerticalCenter{Strips::Rows, Sweep::Outward};
constexpr ShredSet kInToVerticalCenter{Strips::Rows, Sweep::Inward};

constexpr Shred kShreds[] = {
    {95, {kFromLeft, kFromLeft}, 1},
    {96, {kFromRight, kFromRight}, 1},
    {97, {kFromTop, kFromTop}, 1},
    {98, {kFromBottom, kFromBottom}, 1},
    {99, {kFromTop, kFromLeft}, 2},
    {100, {kFromTop, kFromRight}, 2},
    {101, {kFromBottom, kFromLeft}, 2},
    {102, {kFromBottom, kFromRight}, 2},
    {103, {kOutFromHorizon, kFromLeft}, 2},
    {104, {kOutFromHorizon, kFromRight}, 2},
    {105, {kFromTop, kOutFromVerticalCenter}, 2},
    {106, {kFromBottom, kOutFromVerticalCenter}, 2},
    {107, {kOutFromHorizon, kOutFromVerticalCenter}, 2},
    {108, {kInToHorizon, kInToVerticalCenter}, 2},
    {109, {kInToHorizon, kInToHorizon}, 1},
    {110, {kInToVerticalCenter, kInToVerticalCenter}, 1},
    {111, {kOutFromHorizon, kOutFromHorizon}, 1},
    {112, {kOutFromVerticalCenter, kOutFromVerticalCenter}, 1},
};

const Shred& ShredOf(int code) {
    return *std::find_if(std::begin(kShreds), std::end(kShreds),
                         [code](const Shred& shred) { return shred.code == code; });
}

double ShredTime(const ThresholdField& field, const ShredSet& set, int setNumber, quint32 seed, int x, int y) {
    const int thickness = StripThickness(field, set.strips, kShredShare);
    const StripPlace place = PlaceInStrips(field, set.strips, thickness, x, y);
    const double delay = kMostDelay * SeededUnit(seed, quint64(place.index) * 2 + quint64(setNumber));
    return delay + (1.0 - kMostDelay) * SweepTime(set.sweep, place.position);
}

void BuildShreds(ThresholdField& field, int code, quint32 seed) {
    const Shred& shred = ShredOf(code);
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            double time = 1.0;
            for (int set = 0; set < shred.setCount; ++set) {
                time = std::min(time, ShredTime(field, shred.sets[std::size_t(set)], set, seed, x, y));
            }
            field.at(x, y) = float(time);
        }
    }
}

}  // namespace

TransitionRenderer ShredEffectFor(int code) {
    return RevealRendererFor<&BuildShreds, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                             111, 112>(code);
}

}  // namespace orvia
