#pragma once

#include "platform/SystemMixer.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct pa_context;
struct pa_operation;

namespace orvia {
struct PulseSinkState;
}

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
    std::optional<ChannelVolumes> volume() override;
    bool setVolume(ChannelVolumes volumes) override;
    void watchChanges(std::function<void()> changed) override;

private:
    class Connection;
    class Watch;

    // The open connection, or null when no server answers.
    Connection* connected();
    // The default sink's mute, volume and channels, read for `purpose`; nullopt when that failed.
    std::optional<PulseSinkState> defaultSink(const char* purpose);
    // Starts a change of the default output with `start` and waits for its answer; `what`
    // names the change in the log line of a failure.
    bool request(const QString& what, const std::function<pa_operation*(pa_context*, bool& succeeded)>& start);
    void reportFailure(const QString& what);

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Watch> watch_;
    bool failureReported_ = false;
};

}  // namespace orvia
