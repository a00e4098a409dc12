#pragma once

#include <functional>
#include <optional>

namespace orvia {

// The volume of the left and the right side of an output, each from 0 (silent) to
// SystemMixer::kFullVolume (the server's normal volume; louder reads as full).
struct ChannelVolumes {
    int left = 0;
    int right = 0;
    friend bool operator==(const ChannelVolumes&, const ChannelVolumes&) = default;
};

// The volume and mute of the system's default sound output. Without a sound server every
// call answers "no" and changes nothing; the caller need not tell the user. Calls are made
// on one thread and wait at most a few seconds for a server that does not answer.
class SystemMixer {
public:
    static constexpr int kFullVolume = 65535;

    virtual ~SystemMixer() = default;

    // Whether a sound server answers.
    virtual bool available() = 0;

    // Whether the default output is muted; nullopt without a sound server or default output.
    virtual std::optional<bool> muted() = 0;

    // Mutes or unmutes the default output; false when that could not be done.
    virtual bool setMuted(bool mute) = 0;

    // The default output's volume; nullopt without a sound server or default output.
    virtual std::optional<ChannelVolumes> volume() = 0;

    // Sets the default output's volume (a side without a channel of its own, such as the
    // one channel of a mono output, takes the louder of the two); false when that could
    // not be done.
    virtual bool setVolume(ChannelVolumes volumes) = 0;

    // From now on calls `changed` on the thread of the event loop whenever the default
    // output's volume or mute changes, whoever changed it; an empty function stops that.
    // Without a sound server nothing is ever called.
    virtual void watchChanges(std::function<void()> changed) = 0;
};

}  // namespace orvia
