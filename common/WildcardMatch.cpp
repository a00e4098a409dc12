#include "common/WildcardMatch.h"

#include <QChar>

namespace orvia {

namespace {

// One character of a text: a code point and how many UTF-16 units it takes, so that
// "?" stands for a whole character even outside the basic plane.
struct Character {
    char32_t codePoint;
    qsizetype length;
};

Character characterAt(QStringView text, qsizetype at) {
    const QChar unit = text[at];
    if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        return {QChar::surrogateToUcs4(unit, text[at + 1]), 2};
    }
    return {unit.unicode(), 1};
}

bool sameCharacter(char32_t a, char32_t b) {
    return a == b || QChar::toCaseFolded(a) == QChar::toCaseFolded(b);
}

}  // namespace

// Left to right; on a mismatch the last "*" takes one more character and matching
// resumes after it. This never backtracks further, so it costs at most
// name length x mask length steps whatever the mask.
bool MatchesWildcard(QStringView name, QStringView mask) {
    if (mask == u"*.*") {
        return true;
    }
    qsizetype at = 0;
    qsizetype maskAt = 0;
    qsizetype starAt = -1;   // the mask position after the last "*" met
    qsizetype resumeAt = 0;  // where the name resumes when that "*" takes one more
    while (at < name.size()) {
        const Character character = characterAt(name, at);
        if (maskAt < mask.size() && mask[maskAt] == u'*') {
            starAt = ++maskAt;
            resumeAt = at;
            continue;
        }
        if (maskAt < mask.size()) {
            const Character wanted = characterAt(mask, maskAt);
            if (wanted.codePoint == u'?' || sameCharacter(wanted.codePoint, character.codePoint)) {
                maskAt += wanted.length;
                at += character.length;
                continue;
            }
        }
        if (starAt < 0) {
            return false;
        }
        resumeAt += characterAt(name, resumeAt).length;
        at = resumeAt;
        maskAt = starAt;
    }
    while (maskAt < mask.size() && mask[maskAt] == u'*') {
        ++maskAt;
    }
    return maskAt == mask.size();
}

}  // namespace orvia
