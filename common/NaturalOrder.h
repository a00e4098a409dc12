#pragma once

#include <QCollator>
#include <QString>

namespace orvia {

// Orders file names as a person reads them: runs of digits by their value ("IMG_2"
// before "IMG_10"), letters without regard to case and as the user's language sorts
// them. Names that differ only in case still get a fixed order, so a sort by name never
// depends on the order the rows came in. Every list the user sees sorted by name uses
// this order.
class NaturalOrder {
public:
    NaturalOrder();

    // Below 0 when `a` comes first, 0 only for equal texts, above 0 otherwise.
    int compare(const QString& a, const QString& b) const;
    bool operator()(const QString& a, const QString& b) const { return compare(a, b) < 0; }

private:
    QCollator collator_;
};

}  // namespace orvia
