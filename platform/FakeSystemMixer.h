#pragma once

#include "platform/SystemMixer.h"

#include <QList>

namespace orvia {

// A sound server for tests: it keeps the mute in memory and records every request. Told
// that there is no server, it answers like the real mixer does then.
class FakeSystemMixer final : public SystemMixer {
public:
    explicit FakeSystemMixer(bool serverPresent = true) : serverPresent_(serverPresent) {}

    void setServerPresent(bool present) { serverPresent_ = present; }
    // Every setMuted request, in order, whether or not a server was there to take it.
    const QList<bool>& muteRequests() const { return muteRequests_; }

    bool available() override { return serverPresent_; }
    std::optional<bool> muted() override;
    bool setMuted(bool mute) override;

private:
    bool serverPresent_;
    bool muted_ = false;
    QList<bool> muteRequests_;
};

}  // namespace orvia
