#pragma once

#include "platform/SystemMixer.h"

#include <QString>
#include <memory>

namespace orvia {

// The default sink of the PulseAudio sound server, or of PipeWire's PulseAudio server,
// through libpulse. The connection is made at the first call and kept while the server
// answers; a later call finds a server that went away or came back. No call waits more
// than about two seconds for a server that does not answer, and none ever starts one.
// A failure is logged once (category "orvia.platform.mixer"). Not thread-safe.
class PulseSystemMixer final : public SystemMixer {
public:
    PulseSystemMixer();
    ~PulseSystemMixer() override;
    PulseSystemMixer(const PulseSystemMixer&) = delete;
    PulseSystemMixer& operator=(const PulseSystemMixer&) = delete;

    bool available() override;
    std::optional<bool> muted() override;
    bool setMuted(bool mute) override;

private:
    class Connection;

    // The open connection, or null when no server answers.
    Connection* connected();
    void reportFailure(const QString& what);

    std::unique_ptr<Connection> connection_;
    bool failureReported_ = false;
};

}  // namespace orvia
