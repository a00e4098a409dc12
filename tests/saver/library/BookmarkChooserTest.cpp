#include "saver/library/BookmarkChooser.h"

#include "platform/ScriptedDialogService.h"
#include "saver/settings/TSettings.h"
#include "tests/saver/library/FavoritesTableFake.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>

namespace orvia {
namespace {

// Scripted answers, plus the file dialogs' requests, which the scripted service
// does not keep.
class RecordingDialogs final : public DialogService {
public:
    ScriptedDialogService script;
    QList<FileDialogRequest> requests;

    MessageAnswer message(QWidget* owner, MessageIcon icon, const QString& text, MessageButtons buttons,
                          const QString& caption) override {
        return script.message(owner, icon, text, buttons, caption);
    }
    void beep() override { script.beep(); }
    std::optional<QString> openFile(QWidget* owner, const FileDialogRequest& request) override {
        requests << request;
        return script.openFile(owner, request);
    }
    std::optional<QStringList> openFiles(QWidget* owner, const FileDialogRequest& request) override {
        return script.openFiles(owner, request);
    }
    std::optional<QString> saveFile(QWidget* owner, const FileDialogRequest& request) override {
        requests << request;
        return script.saveFile(owner, request);
    }
    std::optional<QString> chooseFolder(QWidget* owner, const FolderDialogRequest& request) override {
        return script.chooseFolder(owner, request);
    }
    std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) override {
        return script.chooseColor(owner, initial);
    }
    std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) override {
        return script.chooseFont(owner, initial);
    }
};

class BookmarkChooserTest : public ::testing::Test {
protected:
    RecordingDialogs dialogs;
    DialogService::Override guard{dialogs};
    QString data = test::freshFolder("data") + "/";
    test::FavoritesTableFake table;
    TSettings settings;
    bool interactive = true;
    BookmarkChooser chooser{table, settings, data,
                            FavoritesEnvironment{{},
                                                 [this] { return interactive; },
                                                 [](const QString&) { return true; },
                                                 {},
                                                 [](const QString&) { return false; }}};

    QString list(const QString& name, const QByteArray& content) {
        test::writeFile(data + name, content);
        return data + name;
    }
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& message : dialogs.script.messages()) {
            texts << message.text;
        }
        return texts;
    }
};

TEST_F(BookmarkChooserTest, TheCurrentListFallsBackToTheDefaultList) {
    EXPECT_EQ(chooser.GetCurrentBookmarkListFilename(), data + "Default.fvt");
    chooser.AddtoBookmarkListAndPosition(BookmarkChooser::kDefaultListCaption);
    EXPECT_EQ(chooser.GetCurrentBookmarkListFilename(), data + "Default.fvt");
    chooser.AddtoBookmarkListAndPosition("/lists/a.fvt");
    EXPECT_EQ(chooser.GetCurrentBookmarkListFilename(), "/lists/a.fvt");
}

TEST_F(BookmarkChooserTest, APositionedListComesFirstOnceAndDropsThePlaceholder) {
    chooser.AddtoBookmarkListAndPosition("/lists/a.fvt");
    chooser.AddtoBookmarkListAndPosition("/lists/b.fvt");
    chooser.AddtoBookmarkListAndPosition(BookmarkChooser::kNewListPlaceholder);
    chooser.AddtoBookmarkListAndPosition("/lists/a.fvt");
    EXPECT_EQ(chooser.items(), QStringList({"/lists/a.fvt", "/lists/b.fvt"}));
    EXPECT_EQ(chooser.selectedIndex(), 0);
}

TEST_F(BookmarkChooserTest, ItemsShowTheirNameAndLineCount) {
    list("Default.fvt", "/p/a.jpg\r\n/p/b.jpg\r\n");
    const QString trip = list("Trip 2019.fvt", "/p/a.jpg\r\n");
    EXPECT_EQ(chooser.itemCaption(data + "Default.fvt"), "<Default Favorites List> (2)");
    EXPECT_EQ(chooser.itemCaption(BookmarkChooser::kDefaultListCaption), "<Default Favorites List> (2)");
    EXPECT_EQ(chooser.itemCaption(trip), "Trip 2019 (1)");
    EXPECT_EQ(chooser.itemCaption(data + "Gone.fvt"), "Gone");
    EXPECT_EQ(chooser.itemCaption(BookmarkChooser::kNewListPlaceholder), "<New Favorites List>");
}

TEST_F(BookmarkChooserTest, ChangesAreSavedWithoutAskingOnlyWhileInteractive) {
    const QString a = list("a.fvt", "/p/a.jpg\r\n");
    ASSERT_TRUE(chooser.LoadBookmarkFile(a));
    ASSERT_TRUE(chooser.favorites().AddFileToFavorites("/p/b.jpg", -1, false));
    EXPECT_EQ(chooser.changedList(), a);

    interactive = false;
    EXPECT_TRUE(chooser.PromptToSaveBookmarkFileChanges());
    EXPECT_EQ(test::readFile(a), "/p/a.jpg\r\n");
    interactive = true;
    EXPECT_TRUE(chooser.PromptToSaveBookmarkFileChanges());
    EXPECT_EQ(test::readFile(a), "/p/a.jpg\r\n/p/b.jpg\r\n");
    EXPECT_TRUE(chooser.changedList().isEmpty());
    EXPECT_TRUE(dialogs.script.messages().isEmpty());
}

TEST_F(BookmarkChooserTest, ASaveThatFailsWarnsTwiceAndKeepsTheOldListCurrent) {
    const QString broken = data + "missing/broken.fvt";
    const QString b = list("b.fvt", "/p/b.jpg\r\n");
    chooser.AddtoBookmarkListAndPosition(b);
    chooser.AddtoBookmarkListAndPosition(broken);
    chooser.favorites().AddFileToFavorites("/p/a.jpg", -1, false);

    EXPECT_FALSE(chooser.ChooseBookmarkFile(b));
    EXPECT_EQ(messageTexts(), QStringList({"Error encoutnered saving the file " + broken,
                                           "An error was encountered saving the file, " + broken + "."}));
    EXPECT_EQ(chooser.GetCurrentBookmarkListFilename(), broken);
    EXPECT_EQ(chooser.changedList(), broken);
    EXPECT_EQ(table.names(), QStringList{"/p/a.jpg"});
}

TEST_F(BookmarkChooserTest, ChoosingAListSavesTheOldOneAndLoadsTheNewOne) {
    const QString a = list("a.fvt", "/p/a.jpg\r\n");
    const QString b = list("b.fvt", "/p/b.jpg\r\n");
    ASSERT_TRUE(chooser.LoadBookmarkFile(a));
    chooser.favorites().AddFileToFavorites("/p/c.jpg", -1, false);

    EXPECT_FALSE(chooser.ChooseBookmarkFile(a));  // the changed list itself
    EXPECT_TRUE(chooser.ChooseBookmarkFile(b));
    EXPECT_EQ(test::readFile(a), "/p/a.jpg\r\n/p/c.jpg\r\n");
    EXPECT_EQ(chooser.items(), QStringList({b, a}));
    EXPECT_EQ(table.names(), QStringList{"/p/b.jpg"});
    EXPECT_TRUE(chooser.changedList().isEmpty());
}

TEST_F(BookmarkChooserTest, ANewListIsSavedUnderAFreeSuggestedName) {
    list("FavoritesList.fvt", "/p/x.jpg\r\n");
    list("FavoritesList 2.fvt", "/p/x.jpg\r\n");
    ASSERT_TRUE(chooser.NewBookmarkFile());
    EXPECT_EQ(chooser.items().front(), BookmarkChooser::kNewListPlaceholder);
    chooser.favorites().AddFileToFavorites("/p/a.jpg", -1, false);
    EXPECT_EQ(chooser.changedList(), BookmarkChooser::kNewListPlaceholder);

    dialogs.script.queueDialogResult(QString(data + "Holiday"));
    EXPECT_TRUE(chooser.PromptToSaveBookmarkFileChanges());
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].title, "Please choose a filename for your Favorites List");
    EXPECT_EQ(dialogs.requests[0].fileName, "FavoritesList 3.fvt");
    EXPECT_EQ(test::readFile(data + "Holiday.fvt"), "/p/a.jpg\r\n");
    EXPECT_EQ(chooser.items(), QStringList{data + "Holiday.fvt"});
    EXPECT_TRUE(chooser.changedList().isEmpty());
}

TEST_F(BookmarkChooserTest, SavingAsOverAnExistingFileNeedsAYes) {
    const QString a = list("a.fvt", "/p/old.jpg\r\n");
    chooser.favorites().AddFileToFavorites("/p/new.jpg", -1, false);
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        dialogs.script.queueDialogResult(a);
        dialogs.script.queueAnswer(answer);
        EXPECT_FALSE(chooser.SaveBookmarkFileAs(chooser.GetCurrentBookmarkListFilename()));
        EXPECT_EQ(test::readFile(a), "/p/old.jpg\r\n");
    }
    EXPECT_EQ(messageTexts().last(), "Are you sure you want to overwrite the file, " + a + "?");
    EXPECT_EQ(dialogs.requests.last().fileName, "Default.fvt");

    dialogs.script.queueDialogResult(a);
    dialogs.script.queueAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(chooser.SaveBookmarkFileAs(chooser.GetCurrentBookmarkListFilename()));
    EXPECT_EQ(test::readFile(a), "/p/new.jpg\r\n");
    EXPECT_FALSE(chooser.SaveBookmarkFileAs(chooser.GetCurrentBookmarkListFilename()));  // cancelled
}

TEST_F(BookmarkChooserTest, SavingThePlaceholderAsksForANameAndCountsAsNotSaved) {
    chooser.NewBookmarkFile();
    chooser.favorites().AddFileToFavorites("/p/a.jpg", -1, false);
    dialogs.script.queueDialogResult(QString(data + "n.fvt"));
    EXPECT_FALSE(chooser.SaveBookmarkfile(BookmarkChooser::kNewListPlaceholder));
    EXPECT_TRUE(QFile::exists(data + "n.fvt"));
}

TEST_F(BookmarkChooserTest, OpeningAndMerging) {
    const QString a = list("a.fvt", "/p/a.jpg\r\n");
    const QString b = list("b.m3u", "/p/b.mp3\r\n");
    dialogs.script.queueDialogResult(a);
    ASSERT_TRUE(chooser.OpenBookmarkFile());
    EXPECT_EQ(dialogs.requests[0].title, "Please browse for your Favorites List");
    dialogs.script.queueDialogResult(b);
    ASSERT_TRUE(chooser.MergeBookmarkFile());
    EXPECT_EQ(table.names(), QStringList({"/p/a.jpg", "/p/b.mp3"}));
    EXPECT_EQ(chooser.items(), QStringList{a});
    EXPECT_EQ(chooser.changedList(), a);
    EXPECT_FALSE(chooser.MergeBookmarkFile());  // cancelled
}

TEST_F(BookmarkChooserTest, DeletingTheCurrentListMovesToTheNextWithoutSavingIt) {
    const QString a = list("a.fvt", "/p/a.jpg\r\n");
    const QString b = list("b.fvt", "/p/b.jpg\r\n");
    chooser.LoadBookmarkFile(a);
    chooser.LoadBookmarkFile(b);
    chooser.favorites().AddFileToFavorites("/p/c.jpg", -1, false);

    ASSERT_TRUE(chooser.DeleteCurrentBookmarkFile());
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(chooser.items(), QStringList{a});
    EXPECT_EQ(table.names(), QStringList{"/p/a.jpg"});

    ASSERT_TRUE(chooser.DeleteCurrentBookmarkFile());
    EXPECT_EQ(chooser.items(), QStringList{BookmarkChooser::kNewListPlaceholder});
    EXPECT_TRUE(table.entries().isEmpty());
    EXPECT_FALSE(chooser.DeleteCurrentBookmarkFile());
}

TEST_F(BookmarkChooserTest, TheHistoryPicksTheListToStartWith) {
    const QString a = list("a.fvt", "/p/a.jpg\r\n");
    const QString defaultList = data + "Default.fvt";
    const struct {
        QByteArray history;
        QStringList items;
        QString current;
        QStringList rows;
    } cases[] = {
        {"", {defaultList}, defaultList, {}},
        {(a + "\r\n" + data + "gone.fvt\r\n").toUtf8(), {a, data + "gone.fvt"}, a, {"/p/a.jpg"}},
        {(data + "gone.fvt\r\n" + a + "\r\n" + defaultList + "\r\n").toUtf8(),
         {defaultList, data + "gone.fvt", a},
         defaultList,
         {}},
        {(data + "gone.fvt\r\n" + a + "\r\n").toUtf8(), {data + "gone.fvt", a}, defaultList, {}},
    };
    for (const auto& c : cases) {
        list("bkmklist.dat", c.history);
        table.clear();
        chooser.LoadBookmarkHistory();
        EXPECT_EQ(chooser.items(), c.items) << c.history.toStdString();
        EXPECT_EQ(chooser.GetCurrentBookmarkListFilename(), c.current);
        EXPECT_EQ(table.names(), c.rows);
    }
    EXPECT_EQ(chooser.selectedIndex(), -1);

    ASSERT_TRUE(chooser.SaveBookmarkHistory());
    EXPECT_EQ(test::readFile(data + "bkmklist.dat"), (data + "gone.fvt\r\n" + a + "\r\n").toUtf8());
    EXPECT_TRUE(dialogs.script.messages().isEmpty());
}

}  // namespace
}  // namespace orvia
