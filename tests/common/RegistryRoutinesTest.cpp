#include "common/RegistryRoutines.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(RegistryRoutines, WriteCreatesTheKeyAndAnEmptyValueDeletes) {
    const QString key = "SOFTWARE\\Dovrel\\Orvia";
    WriteRegString(key, "LastDir", "/home/ann/Pictures");
    EXPECT_EQ(ReadRegString(key, "lastdir"), "/home/ann/Pictures");

    WriteRegString(key, "LastDir", "");
    EXPECT_FALSE(RegistryStore::current().readValue(RegistryRoot::CurrentUser, key, "LastDir"));
    EXPECT_TRUE(RegistryStore::current().keyExists(RegistryRoot::CurrentUser, key));
}

TEST(RegistryRoutines, MakerValuesLieUnderTheMakersKey) {
    WriteMakerRegString("Common", "", "OrviaScreenSaver_Path", "/opt/orvia/");
    EXPECT_EQ(ReadRegString("SOFTWARE\\Dovrel\\Common", "OrviaScreenSaver_Path"), "/opt/orvia/");
    WriteMakerRegString("Orvia", "Grid", "Col0", "Filename");
    EXPECT_EQ(ReadRegString("Software\\Dovrel\\Orvia\\Grid", "Col0"), "Filename");
}

TEST(RegistryRoutines, ReadingAndDeletingNeverCreateKeys) {
    EXPECT_EQ(ReadRegString("SOFTWARE\\Nobody", "x", RegistryRoot::LocalMachine), "");
    DeleteRegValue("SOFTWARE\\Nobody", "x", RegistryRoot::LocalMachine);
    EXPECT_FALSE(RegistryStore::current().keyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Nobody"));
    EXPECT_FALSE(RegistryStore::current().keyExists(RegistryRoot::LocalMachine, "SOFTWARE"));
}

TEST(RegistryRoutines, IntegerValuesReadAsDecimalText) {
    RegistryStore::current().writeInteger(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "ScreenSaveActive", 1);
    EXPECT_EQ(ReadRegString("Control Panel\\Desktop", "ScreenSaveActive"), "1");
}

}  // namespace
}  // namespace orvia
