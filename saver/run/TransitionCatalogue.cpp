#include "saver/run/TransitionCatalogue.h"

#include <QStringList>
#include <array>

namespace orvia::TransitionCatalogue {

namespace {

constexpr int kDraws = 2000;

const std::array<Entry, kHighestCode> kEntries{{
    {1, "Cross Fade", 1},
    {2, "Fade Out", 18},
    {3, "Fade In", 18},
    {4, "Fade Out then In", 1},
    {5, "Wipe Left to Right", 2},
    {6, "Wipe Left to Right 2", 2},
    {7, "Wipe Right to Left", 2},
    {8, "Wipe Right to Left 2", 2},
    {9, "Wipe Top to Bottom", 2},
    {10, "Wipe Top to Bottom 2", 2},
    {11, "Wipe Bottom to Top", 2},
    {12, "Wipe Bottom to Top 2", 2},
    {13, "Slide from Top Left", 10},
    {14, "Slide from Top Right", 10},
    {15, "Slide from Bottom Left", 10},
    {16, "Slide from Bottom Right", 10},
    {17, "Push Left to Right", 11},
    {18, "Slide Out Left to Right", 10},
    {19, "Push Right to Left", 11},
    {20, "Slide Out Right to Left", 10},
    {21, "Push Top to Bottom", 11},
    {22, "Slide Out Top to Bottom", 10},
    {23, "Push Bottom to Top", 11},
    {24, "Slide Out Bottom to Top", 10},
    {25, "Random Points", 15},
    {26, "Random Boxes", 15},
    {27, "Wipe Out from Center", 2},
    {28, "Wipe In to Center", 2},
    {29, "Expand Out from Center", 13},
    {30, "Expand In to Center", 13},
    {31, "Expand from Left", 13},
    {32, "Expand from Right", 13},
    {33, "Expand from Top", 13},
    {34, "Expand from Bottom", 13},
    {35, "Expand from Top Left", 13},
    {36, "Expand from Top Right", 13},
    {37, "Expand from Bottom Left", 13},
    {38, "Expand from Bottom Right", 13},
    {39, "Expand in from Left", 13},
    {40, "Expand in from Right", 13},
    {41, "Expand in from Top", 13},
    {42, "Expand in from Bottom", 13},
    {43, "Expand in to Vertical Center", 13},
    {44, "Expand in to Horizon", 13},
    {45, "Expand in from Sides", 13},
    {46, "Expand in from Top and Bottom", 13},
    {47, "Expand out from Horizon", 13},
    {48, "Expand out from Vertical Center", 13},
    {49, "Wipe from Top Left", 2},
    {50, "Wipe from Top Right", 2},
    {51, "Wipe from Bottom Left", 2},
    {52, "Wipe from Bottom Right", 2},
    {53, "Wipe in from Top and Bottom", 2},
    {54, "Wipe from Horizon", 2},
    {55, "Wipe in from Sides", 2},
    {56, "Wipe out from Vertical Center", 2},
    {57, "Build up from Left", 17},
    {58, "Build up from Right", 17},
    {59, "Build up from Top", 17},
    {60, "Build up from Bottom", 17},
    {61, "Unroll from Left", 3},
    {62, "Unroll from Right", 3},
    {63, "Unroll from Top", 3},
    {64, "Unroll from Bottom", 3},
    {65, "Slide in from Left", 10},
    {66, "Slide in from Right", 10},
    {67, "Slide in from Top", 10},
    {68, "Slide in from Bottom", 10},
    {69, "Shrink to Top Left", 12},
    {70, "Shrink to Top Right", 12},
    {71, "Shrink to Bottom Left", 12},
    {72, "Shrink to Bottom Right", 12},
    {73, "Shrink to Center", 12},
    {74, "Quarters Wipe in to Center", 2},
    {75, "Quarters Expand to Center", 13},
    {76, "Quarters Slide in to Center", 10},
    {77, "Curved Wipe from Left", 4},
    {78, "Curved Wipe from Right", 4},
    {79, "Curved Wipe from Top", 4},
    {80, "Curved Wipe from Bottom", 4},
    {81, "Curved Wipe from Top Left", 4},
    {82, "Curved Wipe from Top Right", 4},
    {83, "Curved Wipe from Bottom Left", 4},
    {84, "Curved Wipe from Bottom Right", 4},
    {85, "Bars in from Left", 9},
    {86, "Bars in from Right", 9},
    {87, "Bars from Top", 9},
    {88, "Bars from Bottom", 9},
    {89, "Bars Left then Right", 9},
    {90, "Bars Right then Left", 9},
    {91, "Bars Top then Bottom", 9},
    {92, "Bars Bottom then Top", 9},
    {93, "Bars from both Sides", 9},
    {94, "Bars from Top and Bottom", 9},
    {95, "Shredded from Left", 8},
    {96, "Shredded from Right", 8},
    {97, "Shredded from Top", 8},
    {98, "Shredded from Bottom", 8},
    {99, "Shredded from Top and Left", 8},
    {100, "Shredded from Top and Right", 8},
    {101, "Shredded from Bottom and Left", 8},
    {102, "Shredded from Bottom and Right", 8},
    {103, "Shredded from Horizon and Left", 8},
    {104, "Shredded from Horizon and Right", 8},
    {105, "Shredded from Top and Vertical Center", 8},
    {106, "Shredded from Bottom and Vertical Center", 8},
    {107, "Shredded from Center", 8},
    {108, "Shredded to Center", 8},
    {109, "Shredded in to Horizon", 8},
    {110, "Shredded in to Vertical Center", 8},
    {111, "Shredded out from Horizon", 8},
    {112, "Shredded out from Vertical Center", 8},
    {113, "Expanding Rectangles", 14},
    {114, "Expanding Triangles", 14},
    {115, "Expanding Circles", 14},
    {116, "Expanding Diamonds", 14},
    {117, "Circular Wipe from Center", 6},
    {118, "Circular Wipe to Center", 6},
    {119, "Crisscross Wipe from Top Left", 9},
    {120, "Crisscross Wipe from Top Right", 9},
    {121, "Crisscross Wipe from Bottom Left", 9},
    {122, "Crisscross Wipe from Bottom Right", 9},
    {123, "Crisscross Wipe Bounce from Top Left", 9},
    {124, "Crisscross Wipe Bounce from Top Right", 9},
    {125, "Crisscross Wipe Bounce from Bottom Left", 9},
    {126, "Crisscross Wipe Bounce from Bottom Right", 9},
    {127, "Crisscross Wipe from Left Right and Top", 9},
    {128, "Crisscross Wipe from Left Right and Bottom", 9},
    {129, "Crisscross Wipe from Left Top and Bottom", 9},
    {130, "Crisscross Wipe from Top Left Right and Bottom", 9},
    {131, "Crisscross Wipe from Right Top and Bottom", 9},
    {132, "Crisscross Wipe from Bottom Left Top Right", 9},
    {133, "Wipe diagonal from Top Left", 5},
    {134, "Wipe diagonal from Top Right", 5},
    {135, "Wipe diagonal from Bottom Left", 5},
    {136, "Wipe diagonal from Bottom Right", 5},
    {137, "Diagonal Sweep Clockwise", 16},
    {138, "Diagonal Sweep Counter-Clockwise", 16},
    {139, "Sweep Clockwise", 16},
    {140, "Sweep Counter-Clockwise", 16},
    {141, "Starburst Clockwise", 16},
    {142, "Starburst Counter-Clockwise", 16},
    {143, "Rotational Rectangle Clockwise", 16},
    {144, "Rotational Rectangle Counter-Clockwise", 16},
    {145, "Rotational Star Clockwise", 16},
    {146, "Rotational Star Counter-Clockwise", 16},
    {147, "Speckled Wipe from Left", 3},
    {148, "Speckled Wipe from Right", 3},
    {149, "Speckled Wipe from Top", 3},
    {150, "Speckled Wipe from Bottom", 3},
    {151, "Push Left and Slide out", 11},
    {152, "Push Right and Slide out", 11},
    {153, "Push up and Slide out", 11},
    {154, "Push down and Slide out", 11},
    {155, "Push and Squeeze Left", 11},
    {156, "Push and Squeeze Right", 11},
    {157, "Push and Squeeze up", 11},
    {158, "Push and Squeeze down", 11},
    {159, "Horizontal Blinds", 17},
    {160, "Vertical Blinds", 17},
    {161, "Uneven Blinds from Left", 17},
    {162, "Uneven Blinds from Right", 17},
    {163, "Uneven Blinds from Top", 17},
    {164, "Uneven Blinds from Bottom", 17},
    {165, "Rectangles from the Left", 18},
    {166, "Rectangles from the Right", 18},
    {167, "Rectangles from the Top", 18},
    {168, "Rectangles from the Bottom", 18},
    {169, "Spiralling Rectangle Clockwise", 16},
    {170, "Spiralling Rectangle Counter-Clockwise", 16},
    {171, "Arrow Wipe from Left", 5},
    {172, "Arrow Wipe from Right", 5},
    {173, "Arrow Wipe from Top", 5},
    {174, "Arrow Wipe from Bottom", 5},
    {175, "Horizontal Bow Tie Wipe", 5},
    {176, "Vertical Bow Tie Wipe", 5},
    {177, "Diagonal Cross from Center", 6},
    {178, "Diagonal Cross to Center", 6},
    {179, "Zigzag Wipe from Horizon", 5},
    {180, "Zigzag Wipe from Vertical Center", 5},
    {181, "Diamond Wipe from Center", 6},
    {182, "Diamond Wipe to Center", 6},
    {183, "Diamond Wipe In and Out", 7},
    {184, "Triangular Wipe", 5},
    {185, "Random Big Boxes", 15},
    {186, "Page Flip", 1},
    {187, "Page Flip 2", 1},
    {188, "Reverse Page Flip", 1},
    {189, "Reverse Page Flip 2", 1},
    {190, "Zigzag Wipe To Horizon", 5},
    {191, "Zigzag Wipe To Vertical Center", 5},
    {192, "Random Hearts", 15},
    {193, "Random 5 Pointed Stars", 15},
    {194, "Random 6 Pointed Stars", 15},
    {195, "Random Explosions", 15},
    {196, "Expanding Hearts", 14},
    {197, "Expanding 5 Pointed Stars", 14},
    {198, "Expanding 6 Pointed Stars", 14},
    {199, "Expanding Explosions", 14},
    {200, "Expanding Lightning Bolts", 14},
    {201, "Heart Wipe from Center", 6},
    {202, "Heart Wipe to Center", 6},
    {203, "5 Pointed Star Wipe from Center", 6},
    {204, "5 Pointed Star Wipe to Center", 6},
    {205, "6 Pointed Star Wipe from Center", 6},
    {206, "6 Pointed Star Wipe to Center", 6},
    {207, "Explosion Wipe from Center", 6},
    {208, "Explosion Wipe to Center", 6},
    {209, "Cross Wipe from Center", 6},
    {210, "Cross Wipe to Center", 6},
    {211, "Heart Wipe In and Out", 7},
    {212, "5 Pointed Star Wipe In and Out", 7},
    {213, "6 Pointed Star Wipe In and Out", 7},
    {214, "Explosion Wipe In and Out", 7},
    {215, "Slide in from Left", 0},
    {216, "Slide in from Right", 0},
    {217, "Slide in from Top", 0},
    {218, "Slide in from Bottom", 0},
    {219, "Slide from Top Left", 0},
    {220, "Slide from Top Right", 0},
    {221, "Slide from Bottom Left", 0},
    {222, "Slide from Bottom Right", 0},
    {223, "Quarters Slide in to Middle", 0},
    {224, "Expand Out from Center", 0},
}};

// Effects that stay unchecked by default although the dialog lists them.
bool IsOffByDefault(int code) {
    return (code >= 2 && code <= 4) || (code >= 151 && code <= 158) || (code >= 161 && code <= 164) || code == 209 ||
           code == 210;
}

}  // namespace

const Entry* Find(int code) {
    return code >= 1 && code <= kHighestCode ? &kEntries[size_t(code - 1)] : nullptr;
}

const Entry* begin() {
    return kEntries.data();
}

const Entry* end() {
    return kEntries.data() + kEntries.size();
}

QString GroupName(int group) {
    static const QStringList names = {QStringLiteral("Sliding Text"),
                                      QStringLiteral("General"),
                                      QStringLiteral("Wipes"),
                                      QStringLiteral("Special Wipes"),
                                      QStringLiteral("Curved Wipes"),
                                      QStringLiteral("Angled Wipes"),
                                      QStringLiteral("Center Wipes"),
                                      QStringLiteral("Center In and Out Wipes"),
                                      QStringLiteral("Shreds"),
                                      QStringLiteral("Bars and Crisscrosses"),
                                      QStringLiteral("Slides"),
                                      QStringLiteral("Pushes"),
                                      QStringLiteral("Shrinks"),
                                      QStringLiteral("Expands"),
                                      QStringLiteral("Multiple Expands"),
                                      QStringLiteral("Randoms"),
                                      QStringLiteral("Rotates"),
                                      QStringLiteral("Other"),
                                      QStringLiteral("Unused")};
    return group >= 0 && group < names.size() ? names[group] : QStringLiteral("Unknown");
}

QString TransitionName(int position) {
    const Entry* entry = Find(position + 1);
    return entry ? QString::fromLatin1(entry->name) : QStringLiteral("ERROR");
}

bool IsListed(int code) {
    const Entry* entry = Find(code);
    return entry && entry->group != kSlidingTextGroup && entry->group != kUnusedGroup;
}

QString DefaultSelection() {
    QString selection;
    selection.reserve(kHighestCode);
    for (const Entry& entry : kEntries) {
        selection.append(IsListed(entry.code) && !IsOffByDefault(entry.code) ? u'1' : u'0');
    }
    return selection;
}

int ChooseTransition(const QString& selection, const std::function<int(int)>& randomBelow) {
    int chosen = 0;
    if (selection.size() == kSelectableCodes) {
        for (int draw = 0; draw < kDraws; ++draw) {
            const int position = randomBelow(kSelectableCodes);
            if (selection[position] == u'1') {
                chosen = position + 1;
            }
        }
    }
    return chosen > 0 ? chosen : randomBelow(kSelectableCodes) + 1;
}

}  // namespace orvia::TransitionCatalogue
