#include "saver/library/FolderListingController.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace orvia {
namespace {

using Mark = FolderListingController::Mark;

class FolderListingControllerTest : public ::testing::Test {
protected:
    FolderListingController::Actions actions() {
        return {[this] { return folderSource; },
                [this](const QString& folder, bool isNew) {
                    calls.append(QString("list %1 %2").arg(folder, isNew ? "new" : "same"));
                    if (duringListing) {
                        duringListing();
                    }
                },
                [this] { calls.append("show"); }, [this] { calls.append("caption"); }};
    }

    bool folderSource = true;
    QStringList calls;
    std::function<void()> duringListing;
    FolderListingController controller{actions()};
};

TEST_F(FolderListingControllerTest, ListsOnlyWhenAskedOrWhenTheFolderBoxChanged) {
    controller.setFolderBoxText("/photos");
    controller.UpdateGridDirectory(true, false);
    controller.UpdateGridDirectory(true, true);
    controller.UpdateGridDirectory(false, true);
    controller.setFolderBoxText("/other");
    controller.UpdateGridDirectory(true, false);

    EXPECT_EQ(calls, QStringList({"list /photos new", "list /photos same", "show", "list /other new"}));
    EXPECT_EQ(controller.lastListedFolder(), "/other");
}

TEST_F(FolderListingControllerTest, EveryUpdateInTheFolderSourceClearsTheMarks) {
    controller.setMark(Mark::CurrentFolderChanged);
    controller.setMark(Mark::NewFolderBrowsed);
    controller.UpdateGridDirectory(true, false);
    EXPECT_FALSE(controller.hasAnyMark());
    EXPECT_TRUE(calls.isEmpty()) << "nothing changed, so nothing is listed";
}

TEST_F(FolderListingControllerTest, OutsideTheFolderSourceTheRequestWaits) {
    folderSource = false;
    controller.setFolderBoxText("/photos");
    controller.SetDirTreePath("/photos", true);

    EXPECT_EQ(calls, QStringList({"caption"}));
    EXPECT_TRUE(controller.hasMark(Mark::RequestedInFavorites));
    EXPECT_TRUE(controller.listingDueOnFolderSource(10));
    EXPECT_TRUE(controller.lastListedFolder().isEmpty());

    folderSource = true;
    controller.UpdateGridDirectory(true, false);
    EXPECT_FALSE(controller.listingDueOnFolderSource(2));
    EXPECT_TRUE(controller.listingDueOnFolderSource(1)) << "a table of fewer than two rows is listed again";
}

TEST_F(FolderListingControllerTest, SetDirTreePathListsAChangedOrForcedFolder) {
    controller.SetDirTreePath("/photos", false);
    controller.SetDirTreePath("/photos", false);
    controller.SetDirTreePath("/photos", true);
    controller.SetDirTreePath("", false);

    EXPECT_EQ(calls, QStringList({"caption", "list /photos new", "show", "caption", "caption", "list /photos same",
                                  "show", "caption", "list /photos same", "show"}));
    EXPECT_EQ(controller.folderBoxText(), "/photos");
}

TEST_F(FolderListingControllerTest, ABrowsedFolderIsListedAtTheNextIdleMomentOutsideDialogs) {
    controller.SetDirTreePath("/photos", false);
    calls.clear();

    controller.folderBrowsed("/photos");
    EXPECT_FALSE(controller.hasMark(Mark::NewFolderBrowsed)) << "the same folder needs no listing";

    controller.folderBrowsed("/holiday");
    controller.idle(true);
    EXPECT_TRUE(calls.isEmpty());
    controller.idle(false);
    controller.idle(false);
    EXPECT_EQ(calls, QStringList({"list /holiday new", "show"}));
}

TEST_F(FolderListingControllerTest, ABrowsedFolderWaitsWhileAListingRuns) {
    controller.setFolderBoxText("/photos");
    duringListing = [this] {
        controller.folderBrowsed("/holiday");
        controller.idle(false);
    };
    controller.UpdateGridDirectory(false, false);
    duringListing = nullptr;

    EXPECT_EQ(calls, QStringList({"list /photos new"}));
    controller.idle(false);
    EXPECT_EQ(calls.last(), "show");
    EXPECT_TRUE(calls.contains("list /holiday new"));
}

}  // namespace
}  // namespace orvia
