#include "saver/settings/FavoritesFileType.h"

#include "platform/UserFolders.h"
#include "tests/saver/settings/SettingsTestSupport.h"

namespace orvia::test {
namespace {

class FavoritesFileTypeTest : public SettingsTestBase {
protected:
    QString classValue(const QString& key) const {
        const auto value = store.readValue(RegistryRoot::ClassesRoot, key, QString());
        return value ? value->text : QStringLiteral("<missing>");
    }
};

TEST_F(FavoritesFileTypeTest, RegistersTheBookmarkClassAndTheDesktopHandler) {
    const QString program = "/opt/my orvia/Orvia.scr";
    ASSERT_TRUE(RegisterFavoritesFileType(store, program, "/opt/my orvia/"));

    EXPECT_EQ(classValue("OrviaBookmark"), "Orvia Bookmark");
    EXPECT_EQ(classValue("OrviaBookmark\\Shell\\Open\\Command"), "/opt/my orvia/Orvia.scr \"%1\"");
    EXPECT_EQ(classValue("OrviaBookmark\\DefaultIcon"), "/opt/my orvia/Icons.DLL,5");

    const QString dataHome = UserFolders::LocalAppData();
    const QString package = QString::fromUtf8(readFile(dataHome + "mime/packages/orvia-favorites.xml"));
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-orvia-favorites\">"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.fvt\"/>"));
    const QString entry = QString::fromUtf8(readFile(dataHome + "applications/orvia-config.desktop"));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/my orvia/Orvia.scr\" /C %f\n"));
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-orvia-favorites;\n"));
}

TEST_F(FavoritesFileTypeTest, ExecArgumentsEscapeWhatTheEntryFormatReserves) {
    const std::pair<QString, QString> cases[] = {
        {"/usr/lib/orvia/Orvia.scr", "\"/usr/lib/orvia/Orvia.scr\""},
        {"/opt/a \"b\"/x", "\"/opt/a \\\\\"b\\\\\"/x\""},
        {"/opt/$HOME/`x`", "\"/opt/\\\\$HOME/\\\\`x\\\\`\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
        {"/opt/100%/x", "\"/opt/100%%/x\""},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(DesktopExecArgument(path), expected) << path.toStdString();
    }
}

}  // namespace
}  // namespace orvia::test
