#include "saver/run/transitions/BarEffects.h"

#include "saver/run/transitions/StripPatterns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvia {

namespace {

// A set of bars: the even bars sweep one way and the odd ones another, either together
// or the odd ones once the even ones are through.
struct BarSet {
    Strips strips;
    Sweep even;
    Sweep odd;
    bool oddAfterEven;
};

struct Bars {
    int code;
    BarSet set;
};

// Plain bars are 1/12 of the picture thick and start staggered by up to this share.
constexpr double kBarShare = 1.0 / 12.0;
constexpr double kMostStagger = 0.3;

constexpr Bars kBars[] = {
    {85, {Strips::Rows, Sweep::Forward, Sweep::Forward, false}},
    {86, {Strips::Rows, Sweep::Backward, Sweep::Backward, false}},
    {87, {Strips::Columns, Sweep::Forward, Sweep::Forward, false}},
    {88, {Strips::Columns, Sweep::Backward, Sweep::Backward, false}},
    {89, {Strips::Rows, Sweep::Forward, Sweep::Backward, true}},
    {90, {Strips::Rows, Sweep::Backward, Sweep::Forward, true}},
    {91, {Strips::Columns, Sweep::Forward, Sweep::Backward, true}},
    {92, {Strips::Columns, Sweep::Backward, Sweep::Forward, true}},
    {93, {Strips::Rows, Sweep::Forward, Sweep::Backward, false}},
    {94, {Strips::Columns, Sweep::Forward, Sweep::Backward, false}},
};

// A crisscross lets bars of rows and bars of columns run at once; what neither set
// reaches early fills in behind them.
struct Crisscross {
    int code;
    BarSet rows;
    BarSet columns;
};

constexpr double kCrisscrossShare = 1.0 / 8.0;
constexpr double kCrisscrossBars = 0.7;

constexpr BarSet Rows(Sweep even, Sweep odd, bool oddAfterEven = false) {
    return {Strips::Rows, even, odd, oddAfterEven};
}
constexpr BarSet Columns(Sweep even, Sweep odd, bool oddAfterEven = false) {
    return {Strips::Columns, even, odd, oddAfterEven};
}

constexpr Sweep F = Sweep::Forward;
constexpr Sweep B = Sweep::Backward;
constexpr Sweep N = Sweep::None;

constexpr Crisscross kCrisscrosses[] = {
    {119, Rows(F, N), Columns(F, N)},
    {120, Rows(B, N), Columns(F, N)},
    {121, Rows(F, N), Columns(B, N)},
    {122, Rows(B, N), Columns(B, N)},
    {123, Rows(F, B, true), Columns(F, B, true)},
    {124, Rows(B, F, true), Columns(F, B, true)},
    {125, Rows(F, B, true), Columns(B, F, true)},
    {126, Rows(B, F, true), Columns(B, F, true)},
    {127, Rows(F, B), Columns(F, N)},
    {128, Rows(F, B), Columns(B, N)},
    {129, Rows(F, N), Columns(F, B)},
    {130, Rows(F, B), Columns(F, B)},
    {131, Rows(B, N), Columns(F, B)},
    {132, Rows(F, B), Columns(B, F)},
};

double Stagger(int bar) {
    const double golden = bar * std::numbers::phi;
    return kMostStagger * (golden - std::floor(golden));
}

double BarTime(const ThresholdField& field, const BarSet& set, double share, double stagger, int x, int y) {
    const StripPlace place = PlaceInStrips(field, set.strips, StripThickness(field, set.strips, share), x, y);
    const bool even = place.index % 2 == 0;
    const double sweep = SweepTime(even ? set.even : set.odd, place.position);
    const double lag = stagger > 0.0 ? Stagger(place.index) : 0.0;
    const double time = lag + (1.0 - stagger) * sweep;
    if (!set.oddAfterEven) {
        return time;
    }
    return even ? 0.5 * time : 0.5 + 0.5 * time;
}

void BuildBars(ThresholdField& field, int code, quint32) {
    const BarSet& set =
        std::find_if(std::begin(kBars), std::end(kBars), [code](const Bars& bars) { return bars.code == code; })->set;
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            field.at(x, y) = float(BarTime(field, set, kBarShare, kMostStagger, x, y));
        }
    }
}

// The crossing bars run ahead of the fill; a cell no bar reaches (time 1) waits for the fill.
double BarsAhead(double time) {
    return time < 1.0 ? kCrisscrossBars * time : 1.0;
}

void BuildCrisscross(ThresholdField& field, int code, quint32) {
    const Crisscross& cross = *std::find_if(std::begin(kCrisscrosses), std::end(kCrisscrosses),
                                            [code](const Crisscross& entry) { return entry.code == code; });
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            const double byRows = BarTime(field, cross.rows, kCrisscrossShare, 0.0, x, y);
            const double byColumns = BarTime(field, cross.columns, kCrisscrossShare, 0.0, x, y);
            const double fill = kCrisscrossBars + (1.0 - kCrisscrossBars) * 0.5 * (field.u(x) + field.v(y));
            field.at(x, y) = float(std::min({BarsAhead(byRows), BarsAhead(byColumns), fill}));
        }
    }
}

}  // namespace

TransitionRenderer BarEffectFor(int code) {
    if (TransitionRenderer bars = RevealRendererFor<&BuildBars, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94>(code)) {
        return bars;
    }
    return RevealRendererFor<&BuildCrisscross, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132>(
        code);
}

}  // namespace orvia
