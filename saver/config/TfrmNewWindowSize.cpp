/*
 * Returns the remembered size only when both sides exceed 100 pixels; 600 by 100 yields none.
 */
#include "saver/config/TfrmNewWindowSize.h"

namespace orvia {

std::optional<QSize> TfrmNewWindowSize::sizeToApply() const {
    if (remembered_.width() > kSmallestSide && remembered_.height() > kSmallestSide) {
        return remembered_;
    }
    return std::nullopt;
}

}  // namespace orvia
