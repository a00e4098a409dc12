#pragma once

#include "platform/SystemMixer.h"

#include <QList>

namespace orvia {

// A sound server for tests: it keeps the mute and the volume in memory and records every
// mute request. Told that there is no server, it answers like the real mixer does then.
// `changeFromOutside` plays another program changing the output.
class FakeSystemMixer final : public SystemMixer {
public:
    explicit FakeSystemMixer(bool serverPresent = true) : serverPresent_(serverPresent) {}

    void setServerPresent(bool present) { serverPresent_ = present; }
    // Every setMuted request, in order, whether or not a server was there to take it.
    const QList<bool>& muteRequests() const { return muteRequests_; }
    // How many volume writes reached the server.
    int volumeWrites() const { return volumeWrites_; }
    void changeFromOutside(bool mute, ChannelVolumes volumes);

    bool available() override { return serverPresent_; }
    std::optional<bool> muted() override;
    bool setMuted(bool mute) override;
    std::optional<ChannelVolumes> volume() override;
    bool setVolume(ChannelVolumes volumes) override;
    void watchChanges(std::function<void()> changed) override { changed_ = std::move(changed); }

private:
    void announceChange();

    bool serverPresent_;
    bool muted_ = false;
    ChannelVolumes volume_{kFullVolume, kFullVolume};
    QList<bool> muteRequests_;
    int volumeWrites_ = 0;
    std::function<void()> changed_;
};

}  // namespace orvia
