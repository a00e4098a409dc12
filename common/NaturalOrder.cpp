#include "common/NaturalOrder.h"

#include <QLocale>

namespace orvia {

namespace {

// The C locale has no collation of its own and would order digits as text; names then
// sort as in American English, which is the common root order of the Latin script.
QLocale collationLocale() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

}  // namespace

NaturalOrder::NaturalOrder() : collator_(collationLocale()) {
    collator_.setNumericMode(true);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int NaturalOrder::compare(const QString& a, const QString& b) const {
    const int collated = collator_.compare(a, b);
    return collated != 0 ? collated : a.compare(b);
}

}  // namespace orvia
