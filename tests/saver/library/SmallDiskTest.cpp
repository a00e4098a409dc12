// The user's data on a disk that fills up or turns read-only: a save that cannot be
// made whole says so and leaves the old file as it was.
#include "platform/ScriptedDialogService.h"
#include "saver/library/BookmarkChooser.h"
#include "saver/library/DescriptionsStore.h"
#include "saver/library/FavoritesListFile.h"
#include "saver/settings/TSettings.h"
#include "tests/saver/library/FavoritesTableFake.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>

namespace orvia {
namespace {

// The two ways the disk can fail; the suite instantiated at the bottom runs each test once with
// each value.
enum class DiskTrouble { Full, ReadOnly };

// Gives gtest a readable name for the parameter in test names and failure messages.
void PrintTo(DiskTrouble trouble, std::ostream* out) {
    *out << (trouble == DiskTrouble::Full ? "Full" : "ReadOnly");
}

class SmallDiskTest : public ::testing::TestWithParam<DiskTrouble> {
protected:
    void SetUp() override {
        // disk_ is built before SetUp runs, so the mount result is known here; skipping keeps
        // machines that cannot mount a small disk from reporting failures.
        if (!disk_.mounted())
            GTEST_SKIP() << "cannot mount a small disk here: " << disk_.refusal().toStdString();
    }

    // Every file on the disk is closed by then: a disk with files open for writing
    // cannot turn read-only.
    void makeTrouble() {
        // ASSERT_TRUE in a void helper returns only from this helper, so a failed read-only switch
        // is recorded but the calling test goes on.
        if (GetParam() == DiskTrouble::Full)
            disk_.fill();
        else
            ASSERT_TRUE(disk_.makeReadOnly());
    }

    // Tests append file names straight to this path, so it is expected to end with a separator.
    QString data() const { return disk_.path(); }
    // Collects only the texts of the messages the scripted service recorded, in order, for
    // whole-list comparisons.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& message : dialogs_.messages())
            texts << message.text;
        return texts;
    }

private:
    test::SmallDisk disk_{256};
    ScriptedDialogService dialogs_;
    // Members are built in declaration order, so dialogs_ exists when guard_ installs it, and
    // guard_ is destroyed first.
    DialogService::Override guard_{dialogs_};
};

TEST_P(SmallDiskTest, AFavoritesListThatCannotBeSavedIsReportedAndKept) {
    // The old list is written while the disk is healthy, and its bytes are kept to prove the
    // failed save leaves them untouched.
    const QString list = data() + "Holiday.fvt";
    ASSERT_TRUE(FavoritesListFile::write(list, {"/photos/old 1.jpg", "/photos/old 2.jpg"}));
    const QByteArray before = test::readFile(list);
    makeTrouble();

    test::FavoritesTableFake table;
    // 2000 long names make the new list need far more room than the old two-line file took.
    for (int index = 0; index < 2000; ++index)
        table.add(QStringLiteral("/photos/a new photo with a long name %1.jpg").arg(index), -1);
    TSettings settings;
    BookmarkChooser chooser(
        table, settings, data(),
        FavoritesEnvironment{
            {}, [] { return true; }, [](const QString&) { return true; }, {}, [](const QString&) { return false; }});
    EXPECT_FALSE(chooser.SaveBookmarkfile(list));
    EXPECT_EQ(messageTexts(), QStringList({"Error encoutnered saving the file " + list,
                                           "An error was encountered saving the file, " + list + "."}));
    EXPECT_EQ(test::readFile(list), before);
    // Only Holiday.fvt may remain: "*.fvt*", with hidden files included, would also catch any
    // temporary or backup file the failed save left beside the list.
    EXPECT_EQ(QDir(data()).entryList({"*.fvt*"}, QDir::Files | QDir::Hidden), QStringList{"Holiday.fvt"});
}

TEST_P(SmallDiskTest, ADescriptionThatCannotBeSavedIsReportedAndTheOthersAreKept) {
    {
        // Scoped so this first store is destroyed, and its files closed, before makeTrouble runs.
        DescriptionsStore descriptions(data(), nullptr);
        ASSERT_TRUE(descriptions.WriteDescriptionLines("/photos/beach.jpg", {"The beach, at dawn"}));
    }
    const QByteArray before = test::readFile(data() + DescriptionsStore::kFileName);
    makeTrouble();

    DescriptionsStore descriptions(data(), nullptr);
    const QStringList longText(400, QStringLiteral("a long description line that will not fit on the disk"));
    // The write still returns true here; the failure shows in the message and in the store
    // disabling itself.
    EXPECT_TRUE(descriptions.WriteDescriptionLines("/photos/hills.jpg", longText));
    EXPECT_EQ(messageTexts(), QStringList{"An error was encounted while trying to save your description.  "
                                          "Orvia's data path may be located on a read-only drive."});
    EXPECT_FALSE(descriptions.isEnabled());
    EXPECT_EQ(test::readFile(data() + DescriptionsStore::kFileName), before);
    // A fresh store reads the file back to prove the existing beach description survived the
    // failed write.
    EXPECT_EQ(DescriptionsStore(data(), nullptr).ReadDescriptionLines("/photos/beach.jpg"),
              QStringList{"The beach, at dawn"});
}

INSTANTIATE_TEST_SUITE_P(Disks, SmallDiskTest, ::testing::Values(DiskTrouble::Full, DiskTrouble::ReadOnly));

}  // namespace
}  // namespace orvia
