#include "saver/media/TMidiMixer.h"

#include "platform/FakeSystemMixer.h"
#include "saver/media/EMMError.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace orvia {
namespace {

using Control = TMixerControlType;

TEST(EMMError, MessagesNameTheCategoryTheCodeItsTextAndTheCall) {
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {1, "Multimedia System Error 1 - Unspecified error in mixerOpen"},
        {6, "Multimedia System Error 6 - No device driver present in mixerOpen"},
        {12,
         "Multimedia System Error 12 - Handle being used simultaneously on another thread (eg callback) in "
         "mixerOpen"},
        {20, "Multimedia System Error 20 - Driver does not call DriverCallback in mixerOpen"},
        {21, "Multimedia Unknown Error 21 - Unknown error in mixerOpen"},
        {1024, "Multimedia Mixer Error 1024 - Invalid Mixer Line in mixerOpen"},
        {1026, "Multimedia Mixer Error 1026 - Invalid Mixer Value in mixerOpen"},
        {1027, "Multimedia Unknown Error 1027 - Unknown error in mixerOpen"},
        {0, "Multimedia Unknown Error 0 - Unknown error in mixerOpen"},
    };
    for (const auto& c : cases) {
        const EMMError error(c.code, QStringLiteral("mixerOpen"));
        EXPECT_STREQ(error.what(), c.message);
        EXPECT_EQ(error.code(), c.code);
    }
}

TEST(TMidiMixer, OpensTheDefaultOutputWithItsVolumeAndMuteAndNothingElse) {
    FakeSystemMixer device;
    device.changeFromOutside(true, {.left = 30000, .right = 40000});
    TMidiMixer mixer(device);
    ASSERT_TRUE(mixer.Active());
    EXPECT_EQ(mixer.MidiDeviceID(), -1);
    EXPECT_TRUE(mixer.present(Control::mtAudioVolume));
    EXPECT_EQ(mixer.maximum(Control::mtAudioVolume), SystemMixer::kFullVolume);
    EXPECT_EQ(mixer.value(Control::mtAudioVolume, MixerChannel::Left), 30000);
    EXPECT_EQ(mixer.value(Control::mtAudioVolume, MixerChannel::Right), 40000);
    EXPECT_TRUE(mixer.present(Control::mtAudioMute));
    EXPECT_EQ(mixer.maximum(Control::mtAudioMute), 1);
    EXPECT_EQ(mixer.value(Control::mtAudioMute, MixerChannel::Right), 1);
    for (const Control absent :
         {Control::mtMidiVolume, Control::mtMidiMute, Control::mtAudioTreble, Control::mtAudioBass}) {
        EXPECT_FALSE(mixer.present(absent));
        EXPECT_EQ(mixer.value(absent, MixerChannel::Left), 0);
        mixer.setValue(absent, MixerChannel::Left, 5);
        EXPECT_EQ(mixer.value(absent, MixerChannel::Left), 0);
    }
}

TEST(TMidiMixer, OpeningFailsWithTheMixerErrorOfItsCause) {
    FakeSystemMixer noServer(false);
    try {
        TMidiMixer mixer(noServer);
        FAIL() << "a mixer without a sound server must not open";
    } catch (const EMMError& error) {
        EXPECT_STREQ(error.what(), "Multimedia System Error 6 - No device driver present in mixerOpen");
    }
    FakeSystemMixer device;
    TMidiMixer closed(device, false, 3);
    EXPECT_THROW(closed.setActive(true), EMMError) << "device 3 is out of range";
    EXPECT_FALSE(closed.Active());
    closed.setMidiDeviceID(-2);
    EXPECT_FALSE(closed.Active()) << "a new device keeps the mixer as active as it was";
    closed.setActive(true);
    EXPECT_TRUE(closed.Active());
}

TEST(TMidiMixer, WritesAControlOnlyWhenItsValueChanges) {
    FakeSystemMixer device;
    TMidiMixer mixer(device, false, -2);
    mixer.setActive(true);
    mixer.setValue(Control::mtAudioVolume, MixerChannel::Left, SystemMixer::kFullVolume);
    EXPECT_EQ(device.volumeWrites(), 0) << "the value is the one the mixer has";
    mixer.setValue(Control::mtAudioVolume, MixerChannel::Left, 1000);
    EXPECT_EQ(device.volumeWrites(), 1);
    EXPECT_EQ(device.volume(), (ChannelVolumes{.left = 1000, .right = SystemMixer::kFullVolume}))
        << "both channels are written, the other as it was";

    mixer.setValue(Control::mtAudioMute, MixerChannel::Right, 1);
    mixer.setValue(Control::mtAudioMute, MixerChannel::Left, 1);
    EXPECT_EQ(device.muteRequests(), (QList<bool>{true})) << "the mute is one value for both channels";
    EXPECT_EQ(device.muted(), true);
}

TEST(TMidiMixer, AFailedWriteRaisesAndIsTriedAgainNextTime) {
    FakeSystemMixer device;
    TMidiMixer mixer(device);
    device.setServerPresent(false);
    try {
        mixer.setValue(Control::mtAudioMute, MixerChannel::Left, 1);
        FAIL() << "the write reached no server";
    } catch (const EMMError& error) {
        EXPECT_EQ(error.call(), "mixerSetControlDetails");
    }
    EXPECT_THROW(mixer.value(Control::mtAudioMute, MixerChannel::Left), EMMError);
    device.setServerPresent(true);
    mixer.setValue(Control::mtAudioMute, MixerChannel::Left, 1);
    EXPECT_EQ(device.muted(), true);
}

TEST(TMidiMixer, AnnouncesEachControlAnotherProgramChangedWhileActive) {
    FakeSystemMixer device;
    TMidiMixer mixer(device);
    QSignalSpy changes(&mixer, &TMidiMixer::OnControlChange);
    device.changeFromOutside(true, {.left = SystemMixer::kFullVolume, .right = SystemMixer::kFullVolume});
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(1).value<TMixerControlType>(), Control::mtAudioMute);
    device.changeFromOutside(true, {.left = 10, .right = 20});
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(1).at(1).value<TMixerControlType>(), Control::mtAudioVolume);
    EXPECT_EQ(mixer.value(Control::mtAudioVolume, MixerChannel::Right), 20);

    mixer.setValue(Control::mtAudioMute, MixerChannel::Left, 0);
    EXPECT_EQ(changes.size(), 2) << "the mixer's own write is what it already knows";
    mixer.setActive(false);
    device.changeFromOutside(true, {.left = 1, .right = 1});
    EXPECT_EQ(changes.size(), 2) << "a closed mixer hears nothing";
}

}  // namespace
}  // namespace orvia
