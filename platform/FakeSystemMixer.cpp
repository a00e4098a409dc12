#include "platform/FakeSystemMixer.h"

namespace orvia {

std::optional<bool> FakeSystemMixer::muted() {
    if (!serverPresent_) {
        return std::nullopt;
    }
    return muted_;
}

bool FakeSystemMixer::setMuted(bool mute) {
    muteRequests_.append(mute);
    if (serverPresent_) {
        muted_ = mute;
    }
    return serverPresent_;
}

}  // namespace orvia
