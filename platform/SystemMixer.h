#pragma once

#include <optional>

namespace orvia {

// The mute of the system's default sound output. Without a sound server every call
// answers "no" and changes nothing; the caller need not tell the user. Calls are made on
// one thread and wait at most a few seconds for a server that does not answer.
class SystemMixer {
public:
    virtual ~SystemMixer() = default;

    // Whether a sound server answers.
    virtual bool available() = 0;

    // Whether the default output is muted; nullopt without a sound server or default output.
    virtual std::optional<bool> muted() = 0;

    // Mutes or unmutes the default output; false when that could not be done.
    virtual bool setMuted(bool mute) = 0;
};

}  // namespace orvia
