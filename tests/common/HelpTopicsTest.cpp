#include "common/HelpTopics.h"

#include "platform/RecordingUrlOpener.h"
#include "platform/ScriptedDialogService.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace orvia {
namespace {

const QString kBuiltProgramFolder = ORVIA_PROGRAM_DIR;

QString pageText(const QString& path) {
    return QString::fromUtf8(test::readFile(path));
}

// The `attribute` values of every tag of a page, such as every href.
QStringList attributeValues(const QString& page, const QString& attribute) {
    const QRegularExpression pattern("\\b" + attribute + "\\s*=\\s*\"([^\"]*)\"");
    QStringList values;
    for (const auto& match : pattern.globalMatch(page)) {
        values.append(match.captured(1));
    }
    return values;
}

QStringList builtPages() {
    return QDir(HelpFolder(kBuiltProgramFolder)).entryList({"*.htm", "*.html"}, QDir::Files);
}

TEST(HelpPages, EveryTopicOfTheProgramHasItsPageInTheBuiltProgramFolder) {
    for (const QString& topic : HelpTopics()) {
        const QString page = HelpFolder(kBuiltProgramFolder) + topic;
        ASSERT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
        EXPECT_TRUE(pageText(page).contains("<h1")) << topic.toStdString() << " has no title";
    }
}

// Links within the help, with their anchors, and the style sheet and pictures the pages
// use all point at something that is there; addresses outside the help are not followed.
TEST(HelpPages, EveryLinkBetweenThePagesResolves) {
    const QString folder = HelpFolder(kBuiltProgramFolder);
    ASSERT_FALSE(builtPages().isEmpty());
    for (const QString& name : builtPages()) {
        const QString page = pageText(folder + name);
        for (const QString& target : attributeValues(page, "href") + attributeValues(page, "src")) {
            if (target.contains(':')) {
                continue;
            }
            const QString file = target.section('#', 0, 0);
            const QString anchor = target.section('#', 1);
            const QString targetPath = file.isEmpty() ? folder + name : folder + file;
            ASSERT_TRUE(QFileInfo(targetPath).isFile()) << name.toStdString() << " links to " << target.toStdString();
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(attributeValues(pageText(targetPath), "id").contains(anchor))
                    << name.toStdString() << " links to the missing anchor " << target.toStdString();
            }
        }
    }
}

TEST(HelpPages, TheContentsLeadToEveryPage) {
    const QStringList contentsLinks =
        attributeValues(pageText(HelpFolder(kBuiltProgramFolder) + kHelpContentsTopic), "href");
    QSet<QString> linkedPages;
    for (const QString& link : contentsLinks) {
        linkedPages.insert(link.section('#', 0, 0));
    }
    for (const QString& name : builtPages()) {
        if (name != kHelpContentsTopic) {
            EXPECT_TRUE(linkedPages.contains(name)) << name.toStdString() << " is not in the contents";
        }
    }
}

class ShowingHelp : public ::testing::Test {
protected:
    RecordingUrlOpener browser;
    UrlOpener::Override browserGuard{browser};
    ScriptedDialogService dialogs;
    DialogService::Override dialogGuard{dialogs};
};

TEST_F(ShowingHelp, OpensThePageOfTheTopicAsAFileAddress) {
    struct Case {
        QString topic;
        QString page;
    };
    const QList<Case> cases{
        {"", kHelpMainTopic},
        {kHelpContentsTopic, kHelpContentsTopic},
        {kHelpAdvancedOptionsTopic, kHelpAdvancedOptionsTopic},
        {kHelpSlideshowOptionsTopic, kHelpSlideshowOptionsTopic},
    };
    for (const Case& check : cases) {
        EXPECT_TRUE(ShowHelpTopic(kBuiltProgramFolder, check.topic)) << check.topic.toStdString();
        ASSERT_FALSE(browser.openedUrls().isEmpty());
        const QUrl opened = browser.openedUrls().last();
        EXPECT_EQ(opened.scheme(), "file");
        EXPECT_EQ(opened.toLocalFile(), QFileInfo(HelpFolder(kBuiltProgramFolder) + check.page).absoluteFilePath());
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The program folder may sit anywhere, under any name.
TEST_F(ShowingHelp, FindsThePagesOfAProgramFolderWithBlanksAndHashesInItsName) {
    const QString programFolder = test::freshFolder("Orvia #2 (copy)");
    const QString page = programFolder + "/help/" + kHelpAdvancedOptionsTopic;
    test::writeFile(page, "<h1>Advanced Options</h1>");

    EXPECT_TRUE(ShowHelpTopic(programFolder, kHelpAdvancedOptionsTopic));

    ASSERT_EQ(browser.openedUrls().size(), 1);
    EXPECT_EQ(browser.openedUrls().first().toLocalFile(), page);
}

TEST_F(ShowingHelp, AMissingPageAsksToReinstallAndOpensNothing) {
    const QString programFolder = test::freshFolder("no-help");

    EXPECT_FALSE(ShowHelpTopic(programFolder, kHelpAdvancedOptionsTopic));

    EXPECT_TRUE(browser.openedUrls().isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::OK);
    EXPECT_EQ(dialogs.messages()[0].text, "The help file, " + programFolder + "/help/ORVIAAdvanced_Options.htm" +
                                              ", cannot be found.  Please reinstall Orvia.");
}

TEST_F(ShowingHelp, ABrowserThatCannotStartIsReported) {
    browser.failWith("xdg-open is not installed");

    EXPECT_FALSE(ShowHelpTopic(kBuiltProgramFolder));

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Error encountered launching your web browser");
}

}  // namespace
}  // namespace orvia
