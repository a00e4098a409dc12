/*
 * Implements the mixer over one SystemMixer. Opening checks the device id and the device's
 * availability, fills the kept table for volume and mute from fresh reads, and subscribes to the
 * device's change callback; closing drops that subscription. Each value() call reads the device,
 * while setValue goes through the kept table. Change callbacks compare fresh reads with the table
 * to pick the controls to announce. Device failures become EMMError, named after the call they
 * stand for.
 */
#include "saver/media/TMidiMixer.h"

#include "saver/media/EMMError.h"
#include "saver/media/MediaLog.h"

namespace orvia {

namespace {

// With 0, these are the only ids open accepts; any other id raises kBadDeviceId.
constexpr int kFirstMixer = -2;
constexpr int kDefaultMixer = -1;

const QString kOpenCall = QStringLiteral("mixerOpen");
const QString kReadCall = QStringLiteral("mixerGetControlDetails");
const QString kWriteCall = QStringLiteral("mixerSetControlDetails");

}  // namespace

TMidiMixer::TMidiMixer(SystemMixer& device, bool active, int midiDeviceId, QObject* parent)
    : QObject(parent), device_(device), midiDeviceId_(midiDeviceId) {
    // open can throw EMMError or std::runtime_error, so constructing an active mixer can fail.
    setActive(active);
}

TMidiMixer::~TMidiMixer() {
    // Set first so that deviceChanged ignores any notification from here on.
    destroying_ = true;
    close();
}

QString TMidiMixer::deviceName() {
    return QStringLiteral("the default sound output");
}

void TMidiMixer::setActive(bool active) {
    // Asking for the current state does nothing, so an active mixer is not reopened and its kept
    // values are not reset.
    if (active == active_) {
        return;
    }
    if (active) {
        open();
    } else {
        close();
    }
}

void TMidiMixer::setMidiDeviceID(int id) {
    if (id == midiDeviceId_) {
        return;
    }
    const bool wasActive = active_;
    // close leaves active_ false, so setActive(wasActive) reopens with the new id; if that open
    // throws, the mixer stays closed with the new id kept.
    close();
    midiDeviceId_ = id;
    setActive(wasActive);
}

// The sound server has one mixer, the default output's: the first mixer, the default one
// and device 0 all name it.
void TMidiMixer::open() {
    if (midiDeviceId_ != kFirstMixer && midiDeviceId_ != kDefaultMixer && midiDeviceId_ != 0) {
        throw EMMError(EMMError::kBadDeviceId, kOpenCall);
    }
    if (!device_.available()) {
        throw EMMError(EMMError::kNoDriver, kOpenCall);
    }
    // Clearing all six entries leaves the MIDI, treble and bass controls absent. Volume runs per
    // channel from 0 to kFullVolume; mute is uniform, 0 or 1.
    controls_ = {};
    Control& volume = control(TMixerControlType::mtAudioVolume);
    volume = {.present = true, .uniform = false, .minimum = 0, .maximum = SystemMixer::kFullVolume};
    Control& mute = control(TMixerControlType::mtAudioMute);
    mute = {.present = true, .uniform = true, .minimum = 0, .maximum = 1};
    // A failing read wipes the table again and raises runtime_error naming the device instead;
    // active_ stays false.
    try {
        for (const TMixerControlType type : {TMixerControlType::mtAudioVolume, TMixerControlType::mtAudioMute}) {
            const ChannelVolumes values = readDevice(type);
            control(type).left = values.left;
            control(type).right = values.right;
        }
    } catch (const EMMError&) {
        controls_ = {};
        throw std::runtime_error(
            QStringLiteral("Can't find audio output mixer line for %1").arg(deviceName()).toStdString());
    }
    active_ = true;
    // close swaps in an empty callback, which is how this one is dropped.
    device_.watchChanges([this] { deviceChanged(); });
}

void TMidiMixer::close() {
    if (active_) {
        device_.watchChanges({});
        active_ = false;
    }
}

bool TMidiMixer::present(TMixerControlType type) const {
    return control(type).present;
}

int TMidiMixer::minimum(TMixerControlType type) const {
    return control(type).minimum;
}

int TMidiMixer::maximum(TMixerControlType type) const {
    return control(type).maximum;
}

int TMidiMixer::value(TMixerControlType type, MixerChannel channel) {
    // Absent controls give 0 without touching the device; present ones are read from the device,
    // not from the kept table.
    if (!present(type)) {
        return 0;
    }
    const ChannelVolumes values = readDevice(type);
    return channel == MixerChannel::Left ? values.left : values.right;
}

// A write that fails leaves the kept value as it was, so that asking again tries again.
void TMidiMixer::setValue(TMixerControlType type, MixerChannel channel, int value) {
    Control& kept = control(type);
    if (!kept.present) {
        return;
    }
    const Control before = kept;
    int& slot = channel == MixerChannel::Left ? kept.left : kept.right;
    if (slot == value) {
        return;
    }
    slot = value;
    // For mute, setting either channel sets both. Example: kept 0/0, setValue(mute, Right, 1)
    // makes left and right 1 and writes muted true.
    if (kept.uniform) {
        kept.left = kept.right = value;
    }
    try {
        writeDevice(type, kept);
    } catch (const EMMError&) {
        kept = before;
        throw;
    }
}

ChannelVolumes TMidiMixer::readDevice(TMixerControlType type) {
    if (type == TMixerControlType::mtAudioMute) {
        const std::optional<bool> muted = device_.muted();
        if (!muted) {
            throw EMMError(EMMError::kUnspecified, kReadCall);
        }
        // Mute is given as 1 or 0 on both channels.
        return {int(*muted), int(*muted)};
    }
    const std::optional<ChannelVolumes> volume = device_.volume();
    if (!volume) {
        throw EMMError(EMMError::kUnspecified, kReadCall);
    }
    return *volume;
}

void TMidiMixer::writeDevice(TMixerControlType type, const Control& values) {
    // Mute sends only the left value, which uniform keeps equal to the right.
    const bool written = type == TMixerControlType::mtAudioMute
                             ? device_.setMuted(values.left != 0)
                             : device_.setVolume({.left = values.left, .right = values.right});
    if (!written) {
        throw EMMError(EMMError::kUnspecified, kWriteCall);
    }
}

// The server says only that the output changed, so every present control is read again
// and each whose value moved is announced.
void TMidiMixer::deviceChanged() {
    if (destroying_ || !active_) {
        return;
    }
    // The index doubles as the TMixerControlType, so entry 1 is mtAudioVolume and entry 3
    // mtAudioMute.
    for (size_t index = 0; index < controls_.size(); ++index) {
        const auto type = TMixerControlType(index);
        Control& kept = controls_[index];
        if (!kept.present) {
            continue;
        }
        try {
            const ChannelVolumes now = readDevice(type);
            if (now.left != kept.left || now.right != kept.right) {
                kept.left = now.left;
                kept.right = now.right;
                emit OnControlChange(this, type);
            }
        } catch (const EMMError& error) {
            qCInfo(lcMedia) << error.what();
        }
    }
}

}  // namespace orvia
