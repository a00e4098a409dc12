#include "saver/library/FavoritesEditor.h"

#include "platform/ScriptedDialogService.h"
#include "saver/library/FavoritesListFile.h"
#include "saver/library/PlaylistFavoritesTable.h"
#include "saver/library/TdmTempDB.h"
#include "saver/settings/TSettings.h"
#include "tests/saver/library/FavoritesTableFake.h"
#include "tests/saver/library/PlaylistTableFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <optional>

namespace orvia {
namespace {

class FavoritesEditorTest : public ::testing::Test {
protected:
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    QString folder = test::freshFolder("favorites");
    test::FavoritesTableFake table;
    TSettings settings;
    bool interactive = true;
    std::optional<bool> changed;
    FavoritesEditor editor{table, settings,
                           FavoritesEnvironment{
                               folder + "/Default.fvt",
                               [this] { return interactive; },
                               [](const QString& name) { return !name.endsWith(".xyz"); },
                               {},
                               [](const QString& path) { return path.startsWith("/media/"); },
                           },
                           [this](bool value) { changed = value; }};

    QString listFile(const QString& name, const QByteArray& content) {
        test::writeFile(folder + "/" + name, content);
        return folder + "/" + name;
    }
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& message : dialogs.messages()) {
            texts << message.text;
        }
        return texts;
    }
};

TEST_F(FavoritesEditorTest, ALoadedListSavesBackByteIdentical) {
    QByteArray content;
    for (int i = 0; i < 10000; ++i) {
        content += (i % 1000 == 500) ? QByteArray()
                                     : "/photos/album " + QByteArray::number(i % 37) + "/Bild_" +
                                           QByteArray::number(i) + " ü, \"x\".jpg";
        content += "\r\n";
    }
    const QString list = listFile("big.fvt", "BLOB#header\r\n" + content + "/photos/.hidden.jpg\r\n");
    table.rejected = {"/photos/.hidden.jpg"};

    ASSERT_TRUE(editor.LoadFavorites(list, false));
    EXPECT_EQ(table.entries().size(), 10000);
    ASSERT_TRUE(editor.SaveFavorites(list));
    EXPECT_EQ(test::readFile(list), content);
    EXPECT_EQ(changed, false);
}

TEST_F(FavoritesEditorTest, LoadingReplacesOrMergesWithoutCheckingDuplicates) {
    const QString list = listFile("a.fvt", "/p/one.jpg\r\n/p/two.jpg\r\n");
    ASSERT_TRUE(editor.LoadFavorites(list, false));
    ASSERT_TRUE(editor.LoadFavorites(list, false));
    EXPECT_EQ(table.names(), QStringList({"/p/one.jpg", "/p/two.jpg"}));
    ASSERT_TRUE(editor.LoadFavorites(list, true));
    EXPECT_EQ(table.names(), QStringList({"/p/one.jpg", "/p/two.jpg", "/p/one.jpg", "/p/two.jpg"}));
}

TEST_F(FavoritesEditorTest, AnUnreadableListWarnsOnlyWhenInteractiveAndNotForTheDefaultList) {
    const QString missing = folder + "/gone.fvt";
    table.add("/p/old.jpg", -1);
    EXPECT_FALSE(editor.LoadFavorites(missing, false));
    EXPECT_TRUE(table.entries().isEmpty());
    EXPECT_EQ(messageTexts(), QStringList{"An error was encoutered loading the file, " + missing +
                                          ".  Please ensure that it is still available!"});
    EXPECT_FALSE(changed.has_value());

    EXPECT_FALSE(editor.LoadFavorites(folder + "/Default.fvt", false));
    interactive = false;
    EXPECT_FALSE(editor.LoadFavorites(missing, false));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(FavoritesEditorTest, SavingAnEmptyListDeletesTheFileOnlyWhenTheUserAgrees) {
    const QString list = listFile("a.fvt", "/p/one.jpg\r\n");
    dialogs.queueAnswer(MessageAnswer::No);
    EXPECT_TRUE(editor.SaveFavorites(list));
    EXPECT_TRUE(QFile::exists(list));
    dialogs.queueAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(editor.SaveFavorites(list));
    EXPECT_FALSE(QFile::exists(list));
    EXPECT_EQ(dialogs.messages()[0].text,
              "There are no bookmarks to be saved!  Do you want to delete the bookmark file, " + list + "?");
    EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::YesNo);

    EXPECT_TRUE(editor.SaveFavorites(list));
    EXPECT_EQ(dialogs.messages().last().text, "There are no bookmarks to be saved!");
    EXPECT_EQ(dialogs.messages().last().icon, MessageIcon::Information);
    EXPECT_EQ(changed, false);
}

TEST_F(FavoritesEditorTest, AWriteErrorWarnsAndKeepsTheChanges) {
    ASSERT_TRUE(editor.AddFileToFavorites("/p/one.jpg", -1, false));
    const QString list = folder + "/missing/a.fvt";
    EXPECT_FALSE(editor.SaveFavorites(list));
    EXPECT_EQ(messageTexts(), QStringList{"Error encoutnered saving the file " + list});
    EXPECT_EQ(changed, true);
}

TEST_F(FavoritesEditorTest, AddingAFileAlreadyListedOnlyBeeps) {
    ASSERT_TRUE(editor.AddFileToFavorites("/p/one.jpg", -1, true));
    EXPECT_EQ(changed, true);
    EXPECT_TRUE(editor.AddFileToFavorites("/p/one.jpg", -1, true));
    EXPECT_EQ(dialogs.beeps(), 1);
    settings.BeepOnTask = false;
    EXPECT_TRUE(editor.AddFileToFavorites("/p/one.jpg", -1, true));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(editor.AddFileToFavorites("/q/one.jpg", -1, true));
    EXPECT_EQ(table.names(), QStringList({"/p/one.jpg", "/q/one.jpg"}));
}

// The same on the favorites table itself, with files on disk and missing ones; a file
// of the root folder is no duplicate of a file of the same name elsewhere.
TEST_F(FavoritesEditorTest, TheFavoritesTableTakesEachFileOnce) {
    test::PlaylistFormats formats;
    TdmTempDB tables(formats.settings, formats.formats);
    PlaylistFavoritesTable favorites(tables);
    FavoritesEditor onTable{favorites, settings,
                            FavoritesEnvironment{{}, {}, [](const QString&) { return true; }, {}, {}}, [](bool) {}};
    test::writeFile(folder + "/a.jpg", "x");
    test::writeFile(folder + "/b.jpg", "x");
    for (const QString& name : {folder + "/a.jpg", folder + "/b.jpg", QString("/a.jpg"), folder + "/a.jpg",
                                QString("/a.jpg"), folder + "/b.jpg", QString("/gone/a.jpg")}) {
        EXPECT_TRUE(onTable.AddFileToFavorites(name, -1, false));
    }
    QStringList rows;
    for (const FavoriteRow& row : favorites.entries()) {
        rows << row.folder + u'/' + row.fileName;
    }
    EXPECT_EQ(rows, QStringList({folder + "/a.jpg", folder + "/b.jpg", "/a.jpg", "/gone/a.jpg"}));
    EXPECT_EQ(dialogs.beeps(), 3);
}

TEST_F(FavoritesEditorTest, UnsupportedFilesAreAddedOnlyWhenTheUserSaysYes) {
    const struct {
        bool ask;
        std::optional<MessageAnswer> answer;
        bool result;
        bool added;
    } cases[] = {
        {false, std::nullopt, true, false},
        {true, MessageAnswer::Yes, true, true},
        {true, MessageAnswer::No, true, false},
        {true, MessageAnswer::Cancel, false, false},
    };
    for (const auto& c : cases) {
        table.clear();
        dialogs.clear();
        if (c.answer) {
            dialogs.queueAnswer(*c.answer);
        }
        EXPECT_EQ(editor.AddFileToFavorites("/p/model.xyz", -1, c.ask), c.result);
        EXPECT_EQ(table.entries().size(), c.added ? 1 : 0);
        EXPECT_EQ(dialogs.messages().size(), c.ask ? 1 : 0);
    }
    EXPECT_EQ(dialogs.messages()[0].text,
              "The file, /p/model.xyz, is not a supported format.  Are you sure you want to add it?");
    EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::YesNoCancel);
}

TEST_F(FavoritesEditorTest, AddingBeforeAKeyInsertsThere) {
    editor.AddFileToFavorites("/p/a.jpg", -1, false);
    editor.AddFileToFavorites("/p/b.jpg", -1, false);
    editor.AddFileToFavorites("/p/c.jpg", table.entries()[1].key, false);
    editor.AddFileToFavorites("/p/d.jpg", 999, false);
    EXPECT_EQ(table.names(), QStringList({"/p/a.jpg", "/p/c.jpg", "/p/b.jpg", "/p/d.jpg"}));
}

TEST_F(FavoritesEditorTest, AddingTheSelectionStopsWhenTheUserCancels) {
    editor.AddSelectionToFavorites({}, true);
    EXPECT_EQ(messageTexts(), QStringList{"You have not selected any files!"});
    EXPECT_EQ(dialogs.beeps(), 1);

    dialogs.clear();
    dialogs.queueAnswer(MessageAnswer::Cancel);
    editor.AddSelectionToFavorites({"/p/a.jpg", "/p/b.xyz", "/p/c.jpg"}, true);
    EXPECT_EQ(table.names(), QStringList{"/p/a.jpg"});
    EXPECT_EQ(dialogs.beeps(), 1);
}

TEST_F(FavoritesEditorTest, RemovingStopsAtTheFirstRowThatCannotBeDeleted) {
    for (const char* name : {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}) {
        table.add(name, -1);
    }
    const QList<FavoriteRow> rows = table.entries();
    editor.RemoveFavorites({rows[0].key, 999, rows[2].key});
    EXPECT_EQ(table.names(), QStringList({"/p/b.jpg", "/p/c.jpg"}));
    EXPECT_EQ(changed, true);
    EXPECT_EQ(dialogs.beeps(), 1);
}

TEST_F(FavoritesEditorTest, ClearingALongListAsksFirst) {
    const struct {
        int rows;
        std::optional<MessageAnswer> answer;
        bool cleared;
    } cases[] = {
        {30, std::nullopt, true},
        {31, MessageAnswer::Cancel, false},
        {31, MessageAnswer::OK, true},
    };
    for (const auto& c : cases) {
        table.clear();
        dialogs.clear();
        changed.reset();
        for (int i = 0; i < c.rows; ++i) {
            table.add(QString("/p/%1.jpg").arg(i), -1);
        }
        if (c.answer) {
            dialogs.queueAnswer(*c.answer);
        }
        EXPECT_EQ(editor.ClearAllFavorites(), c.cleared);
        EXPECT_EQ(table.entries().isEmpty(), c.cleared);
        EXPECT_EQ(changed.has_value(), c.cleared);
        EXPECT_EQ(dialogs.messages().size(), c.answer ? 1 : 0);
    }
}

TEST_F(FavoritesEditorTest, MovingSwapsWithTheNeighbourOrBeeps) {
    const struct {
        int current;
        bool up;
        bool moved;
        QStringList order;
    } cases[] = {
        {1, true, true, {"/p/b.jpg", "/p/a.jpg", "/p/a.jpg"}},
        {0, false, true, {"/p/b.jpg", "/p/a.jpg", "/p/a.jpg"}},
        {0, true, false, {"/p/a.jpg", "/p/b.jpg", "/p/a.jpg"}},
        {2, false, false, {"/p/a.jpg", "/p/b.jpg", "/p/a.jpg"}},
    };
    for (const auto& c : cases) {
        table.clear();
        for (const char* name : {"/p/a.jpg", "/p/b.jpg", "/p/a.jpg"}) {
            table.add(name, -1);
        }
        table.current = c.current;
        dialogs.clear();
        changed.reset();
        EXPECT_EQ(editor.MoveFavorite(c.up), c.moved);
        EXPECT_EQ(table.names(), c.order);
        EXPECT_EQ(dialogs.beeps(), c.moved ? 0 : 1);
        EXPECT_EQ(changed.has_value(), c.moved);
    }
}

TEST_F(FavoritesEditorTest, MovingTheSameFileOrNothingDoesNotSwap) {
    table.add("/p/a.jpg", -1);
    table.add("/p/a.jpg", -1);
    table.current = 0;
    EXPECT_FALSE(editor.MoveFavorite(false));
    EXPECT_EQ(dialogs.beeps(), 1);

    table.current = -1;
    EXPECT_FALSE(editor.MoveFavorite(true));
    table.current = 0;
    table.add("/p/b.jpg", -1);
    table.current = 1;
    table.failSwaps = true;
    EXPECT_FALSE(editor.MoveFavorite(false));
    EXPECT_EQ(messageTexts(),
              QStringList({"You have not selected any files!", "An error was encountered moving your Bookmark!"}));
    EXPECT_FALSE(changed.has_value());
}

TEST_F(FavoritesEditorTest, UpdateDropsMissingFilesButSparesRemovableDrives) {
    const QString present = folder + "/present.jpg";
    test::writeFile(present, "x");
    for (const QString& name : {present, folder + "/gone.jpg", QString("/media/cdrom/disc.jpg")}) {
        table.add(name, -1);
    }
    editor.RemoveMissingFavorites();
    EXPECT_EQ(table.names(), QStringList({present, "/media/cdrom/disc.jpg"}));
    EXPECT_EQ(changed, true);
}

TEST_F(FavoritesEditorTest, SavingAndUpdatingGoThroughThePathFixer) {
    const QString realFolder = test::freshFolder("real");
    test::writeFile(realFolder + "/a.jpg", "x");
    FavoritesEditor fixing{table, settings,
                           FavoritesEnvironment{
                               folder + "/Default.fvt",
                               [] { return true; },
                               [](const QString&) { return true; },
                               [&](const QString& path) { return QString(path).replace("%", realFolder); },
                               [](const QString&) { return false; },
                           },
                           [](bool) {}};
    table.add("%/a.jpg", -1);
    fixing.RemoveMissingFavorites();
    ASSERT_EQ(table.entries().size(), 1);
    ASSERT_TRUE(fixing.SaveFavorites(folder + "/fixed.fvt"));
    EXPECT_EQ(test::readFile(folder + "/fixed.fvt"), (realFolder + "/a.jpg\r\n").toUtf8());
}

}  // namespace
}  // namespace orvia
