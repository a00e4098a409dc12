#include "platform/FakeSystemMixer.h"

namespace orvia {

void FakeSystemMixer::changeFromOutside(bool mute, ChannelVolumes volumes) {
    muted_ = mute;
    volume_ = volumes;
    announceChange();
}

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
        announceChange();
    }
    return serverPresent_;
}

std::optional<ChannelVolumes> FakeSystemMixer::volume() {
    if (!serverPresent_) {
        return std::nullopt;
    }
    return volume_;
}

bool FakeSystemMixer::setVolume(ChannelVolumes volumes) {
    if (!serverPresent_) {
        return false;
    }
    ++volumeWrites_;
    volume_ = volumes;
    announceChange();
    return true;
}

void FakeSystemMixer::announceChange() {
    if (changed_) {
        changed_();
    }
}

}  // namespace orvia
