#include "saver/library/MciExtensions.h"

#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "saver/library/MediaBackendExtensions.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

class MciExtensionsTest : public ::testing::Test {
protected:
    QString windowsFolder = test::freshFolder("windows") + "/";
    RegistryStore registry{test::freshFolder("registry") + "/registry.db"};
    MciExtensions mci{windowsFolder, registry};
};

TEST_F(MciExtensionsTest, ListsTheRegisteredExtensionsLowerCasedAndKeepsThemForTheRun) {
    test::writeFile(windowsFolder + "win.ini", "[MCI Extensions]\r\nWAV=waveaudio\r\nmid=sequencer\r\n");
    EXPECT_EQ(mci.DetectMCISupportedFIles(), "*.wav;*.mid;");
    ASSERT_TRUE(ProfileFile::writeString(windowsFolder + "win.ini", "MCI Extensions", "avi", "avivideo"));
    EXPECT_EQ(mci.DetectMCISupportedFIles(), "*.wav;*.mid;");
    EXPECT_EQ(MciExtensions(windowsFolder, registry).DetectMCISupportedFIles(), "*.wav;*.mid;*.avi;");
}

TEST_F(MciExtensionsTest, FirstUseOnAFreshSystemRegistersWhatTheMediaBackEndPlays) {
    const QString list = mci.DetectMCISupportedFIles();
    for (const QString& extension : MediaBackendExtensions::everydayExtensions()) {
        EXPECT_TRUE(list.contains("*." + extension + ";")) << extension.toStdString();
    }
    const QString handler = MediaBackendExtensions::handlerName();
    for (const QString& extension : MediaBackendExtensions::furtherExtensions()) {
        EXPECT_FALSE(list.contains("*." + extension + ";")) << extension.toStdString();
        const auto value = registry.readValue(RegistryRoot::LocalMachine,
                                              MciExtensions::kPlayerExtensionsKey + "\\." + extension, "MCIHandler");
        ASSERT_TRUE(value) << extension.toStdString();
        EXPECT_EQ(value->text, handler);
    }
    EXPECT_FALSE(ProfileFile::readString(windowsFolder + "system.ini", "MCI32", handler).isEmpty());
}

TEST_F(MciExtensionsTest, FirstUseKeepsWhatTheSystemAlreadyHas) {
    test::writeFile(windowsFolder + "win.ini", "[MCI Extensions]\r\nwav=waveaudio\r\n");
    test::writeFile(windowsFolder + "system.ini", "[MCI32]\r\nMPEGVideo=mciqtz32.dll\r\n");
    registry.writeString(RegistryRoot::LocalMachine, MciExtensions::kPlayerExtensionsKey + "\\.wma", "MCIHandler",
                         "WMAudio");
    EXPECT_EQ(mci.DetectMCISupportedFIles(), "*.wav;");
    EXPECT_EQ(ProfileFile::readString(windowsFolder + "system.ini", "MCI32", "MPEGVideo"), "mciqtz32.dll");
    EXPECT_EQ(
        registry.readValue(RegistryRoot::LocalMachine, MciExtensions::kPlayerExtensionsKey + "\\.wma", "MCIHandler")
            ->text,
        "WMAudio");
}

}  // namespace
}  // namespace orvia
