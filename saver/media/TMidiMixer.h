#pragma once

#include "platform/SystemMixer.h"

#include <QObject>
#include <QString>
#include <array>

namespace orvia {

enum class TMixerControlType { mtMidiVolume, mtAudioVolume, mtMidiMute, mtAudioMute, mtAudioTreble, mtAudioBass };

enum class MixerChannel { Left, Right };

// The mixer of the sound output: the volume and mute of the speakers line, read and set
// per channel, with the last known value of each kept. Here the line is the sound
// server's default output, which has a volume and a mute; a sound server has no treble,
// bass or MIDI synthesizer controls, so those are absent and read as 0. Failed calls
// raise EMMError. While active, a change of the output by anyone is announced through
// OnControlChange for each control whose value changed.
class TMidiMixer final : public QObject {
    Q_OBJECT

public:
    // Opens at once when `active`; MIDI device −2 is the first mixer, −1 the default one.
    explicit TMidiMixer(SystemMixer& device, bool active = true, int midiDeviceId = -1, QObject* parent = nullptr);
    ~TMidiMixer() override;

    bool Active() const { return active_; }
    // True opens the mixer (EMMError "mixerOpen" when it cannot be), false closes it.
    void setActive(bool active);
    int MidiDeviceID() const { return midiDeviceId_; }
    // Closes and opens again with the new device, as active as before.
    void setMidiDeviceID(int id);

    bool present(TMixerControlType control) const;
    int minimum(TMixerControlType control) const;
    int maximum(TMixerControlType control) const;
    // The channel's value as the mixer has it now; 0 for an absent control.
    int value(TMixerControlType control, MixerChannel channel);
    // Keeps the value and, when it differs from the kept one, writes the control.
    void setValue(TMixerControlType control, MixerChannel channel, int value);

    // The name of the device this mixer belongs to.
    static QString deviceName();

signals:
    void OnControlChange(TMidiMixer* sender, TMixerControlType control);

private:
    struct Control {
        bool present = false;
        bool uniform = false;  // one value for every channel
        int minimum = 0;
        int maximum = 0;
        int left = 0;
        int right = 0;
    };

    void open();
    void close();
    Control& control(TMixerControlType type) { return controls_[size_t(type)]; }
    const Control& control(TMixerControlType type) const { return controls_[size_t(type)]; }
    // The control's channel values as the device has them; EMMError when they cannot be read.
    ChannelVolumes readDevice(TMixerControlType type);
    void writeDevice(TMixerControlType type, const Control& values);
    void deviceChanged();

    SystemMixer& device_;
    bool active_ = false;
    int midiDeviceId_;
    bool destroying_ = false;
    std::array<Control, 6> controls_{};
};

}  // namespace orvia
