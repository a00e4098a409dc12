#pragma once

#include <QString>
#include <functional>

namespace orvia {

// The transition effects: codes 1..224, each with its name and group. Codes 1..214 can
// be selected; the "Sliding Text" codes 215..224 and the "Unused" group never are.
namespace TransitionCatalogue {

constexpr int kHighestCode = 224;
constexpr int kSelectableCodes = 214;
constexpr int kSlidingTextGroup = 0;
constexpr int kUnusedGroup = 18;

struct Entry {
    int code;
    const char* name;
    int group;
};

// The entry of `code`; null outside 1..224.
const Entry* Find(int code);
// Every entry in code order.
const Entry* begin();
const Entry* end();

// "Wipes" and the like; "Unknown" for a number that is no group.
QString GroupName(int group);
// The name of code position + 1 (positions are 0-based as in a stored selection);
// "ERROR" outside 0..223.
QString TransitionName(int position);
// Whether the selection dialog lists the effect.
bool IsListed(int code);

// 224 characters, "1" for every effect the dialog checks by default.
QString DefaultSelection();

// The effect of the next transition from the stored selection: 2000 random positions
// are tried and the last one that hits a "1" wins; without a hit (or without a stored
// selection of 214 characters) any code 1..214 may come. `randomBelow(n)` gives a
// random integer in [0, n).
int ChooseTransition(const QString& selection, const std::function<int(int)>& randomBelow);

}  // namespace TransitionCatalogue

}  // namespace orvia
