#include "saver/library/DescriptionsStore.h"

#include "platform/ProfileFile.h"
#include "platform/ScriptedDialogService.h"
#include "saver/library/DescriptionsCommaText.h"
#include "saver/library/EmbeddedCaptionSource.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPlainTextEdit>

namespace orvia {
namespace {

class FakeCaptions final : public EmbeddedCaptionSource {
public:
    QString iptcCaption(const QString& fullName) override {
        return fullName.endsWith(".jpg") ? QStringLiteral("Embedded caption") : QString();
    }
};

class DescriptionsStoreTest : public ::testing::Test {
protected:
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    QString dataFolder = test::freshFolder("data") + "/";
    FakeCaptions captions;
    DescriptionsStore store{dataFolder, &captions};

    QString storedValue(const QString& key) const {
        return ProfileFile::readString(store.path(), DescriptionsStore::kSection, key);
    }
};

TEST_F(DescriptionsStoreTest, AFreshDataFolderGetsAnEmptyStore) {
    EXPECT_TRUE(store.isEnabled());
    EXPECT_EQ(test::readFile(dataFolder + "descrip.dat"), "[Descriptions]\r\n");
}

TEST_F(DescriptionsStoreTest, DescriptionsReadBackUnchanged) {
    const QList<QStringList> descriptions = {
        {"  leading and trailing spaces  "},
        {"commas, inside", ",", "ends with a comma,"},
        {"\"quoted\"", "say \"\"hi\"\"", "\""},
        {"first line", "", "third after an empty one"},
        {""},
        {"tab\there"},
    };
    for (const QStringList& lines : descriptions) {
        ASSERT_TRUE(store.WriteDescriptionLines("/photos/a.png", lines));
        EXPECT_EQ(store.ReadDescriptionLines("/photos/a.png"), lines) << lines.join('|').toStdString();
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(DescriptionsStoreTest, StoresInTheMarkedCommaTextForm) {
    ASSERT_TRUE(store.WriteDescriptionLines("/photos/a.png", {"Holiday"}));
    EXPECT_EQ(storedValue("/photos/a.png"), ">Holiday<");
    ASSERT_TRUE(store.WriteDescriptionLines("/photos/a.png", {"At the beach", "2019", "say \"cheese\""}));
    EXPECT_EQ(storedValue("/photos/a.png"), ">\"At the beach\",2019,\"say \"\"cheese\"\"\"<");
    ASSERT_TRUE(store.WriteDescriptionLines("/photos/a.png", {""}));
    EXPECT_EQ(storedValue("/photos/a.png"), ">\"\"<");
}

TEST(DescriptionsCommaTextTest, ReadsWhatOtherWritersPutThere) {
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"two words", {"two", "words"}},
        {"  a , b  ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"unterminated, quote", {"unterminated, quote"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommaTextToDescriptionLines(c.text), c.lines) << c.text.toStdString();
    }
}

TEST_F(DescriptionsStoreTest, FullNamesDifferingInLetterCaseShareADescription) {
    ASSERT_TRUE(store.WriteDescriptionLines("/Photos/Cat.png", {"Tom"}));
    EXPECT_EQ(store.ReadDescriptionLines("/photos/CAT.PNG"), QStringList{"Tom"});
    ASSERT_TRUE(store.WriteDescriptionLines("/PHOTOS/cat.png", {"Felix"}));
    EXPECT_EQ(store.ReadDescriptionText("/Photos/Cat.png"), "Felix\r\n");
    EXPECT_EQ(ProfileFile::keyNames(store.path(), DescriptionsStore::kSection).size(), 1);
}

TEST_F(DescriptionsStoreTest, ClearingDeletesTheKey) {
    ASSERT_TRUE(store.WriteDescriptionLines("/photos/a.png", {"Holiday"}));
    ASSERT_TRUE(store.WriteDescriptionLines("/photos/a.png", {}));
    EXPECT_TRUE(ProfileFile::keyNames(store.path(), DescriptionsStore::kSection).isEmpty());
    EXPECT_TRUE(store.ReadDescriptionLines("/photos/a.png").isEmpty());
}

TEST_F(DescriptionsStoreTest, TheEmbeddedCaptionStandsInOnlyWhereNothingIsStored) {
    EXPECT_EQ(store.ReadDescriptionLines("/photos/a.jpg"), QStringList{"Embedded caption"});
    EXPECT_EQ(store.ReadDescriptionText("/photos/a.jpg"), "Embedded caption");
    EXPECT_TRUE(store.ReadDescriptionLines("/photos/a.png").isEmpty());
    EXPECT_TRUE(store.ReadDescriptionText("").isEmpty());

    ASSERT_TRUE(store.WriteDescriptionLines("/photos/a.jpg", {"Own"}));
    EXPECT_EQ(store.ReadDescriptionLines("/photos/a.jpg"), QStringList{"Own"});
}

TEST_F(DescriptionsStoreTest, ShowingADescriptionLeavesTheBoxUnchanged) {
    QPlainTextEdit box;
    box.setPlainText("typed earlier");
    store.GetFileDescription("/photos/a.jpg", *box.document());
    EXPECT_EQ(box.toPlainText(), "Embedded caption");
    EXPECT_FALSE(box.document()->isModified());
    EXPECT_FALSE(ProfileFile::keyNames(store.path(), DescriptionsStore::kSection).contains("/photos/a.jpg"));
}

TEST_F(DescriptionsStoreTest, ANameTheFileCannotHoldFailsAloneAndTheStoreStaysOn) {
    EXPECT_FALSE(store.WriteDescriptionLines("/photos/a=b.png", {"Holiday"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(store.isEnabled());
    EXPECT_TRUE(store.WriteDescriptionLines("/photos/c.png", {"Beach"}));
    EXPECT_EQ(store.ReadDescriptionLines("/photos/c.png"), QStringList{"Beach"});
}

TEST_F(DescriptionsStoreTest, LongStoredValuesComeBackCut) {
    ASSERT_TRUE(store.WriteDescriptionLines("/photos/a.png", {QString(3000, u'x')}));
    // 2047 characters of ">xxx…": the closing marker is lost with the end.
    EXPECT_EQ(store.ReadDescriptionLines("/photos/a.png"), QStringList{QString(2046, u'x')});
}

TEST_F(DescriptionsStoreTest, AWriteErrorWarnsOnceThenTheStoreIsOff) {
    ASSERT_TRUE(store.WriteDescriptionLines("/photos/a.png", {"kept"}));
    const QString saved = dataFolder + "descrip.dat";
    ASSERT_TRUE(QDir(dataFolder).removeRecursively());

    EXPECT_TRUE(store.WriteDescriptionLines("/photos/a.png", {"lost"}));
    EXPECT_FALSE(store.isEnabled());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogs.messages()[0].text,
              "An error was encounted while trying to save your description.  "
              "Orvia's data path may be located on a read-only drive.");

    EXPECT_FALSE(store.WriteDescriptionLines("/photos/a.png", {"again"}));
    EXPECT_FALSE(store.WriteDescriptionLines("/photos/a.png", {}));
    ASSERT_EQ(dialogs.messages().size(), 3);
    const QString missing =
        "Your description cannot be changed because your description storage file "
        "'descrip.dat' cannot be located.  You should reinstall Orvia.";
    EXPECT_EQ(dialogs.messages()[1].text, missing);
    EXPECT_EQ(dialogs.messages()[2].text, missing);
    EXPECT_TRUE(store.DeleteDescription("/photos/a.png"));
    EXPECT_EQ(store.ReadDescriptionLines("/photos/a.jpg"), QStringList{"Embedded caption"});
}

TEST_F(DescriptionsStoreTest, AStoreThatCannotBeCreatedStartsOff) {
    DescriptionsStore missing(dataFolder + "no/such/folder/", &captions);
    EXPECT_FALSE(missing.isEnabled());
    EXPECT_FALSE(missing.WriteDescriptionLines("/photos/a.png", {"x"}));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

}  // namespace
}  // namespace orvia
