#include "platform/XdgUrlOpener.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

namespace orvia {
namespace {

using test::freshFolder;

class XdgUrlOpenerTest : public ::testing::Test {
protected:
    void TearDown() override { qputenv("PATH", savedPath); }

    QByteArray savedPath = qgetenv("PATH");
    QString stubs = freshFolder("stubs");
    XdgUrlOpener opener;
};

// A page in a folder whose name holds blanks, quotes and shell characters reaches
// xdg-open as one encoded address that still names the same file.
TEST_F(XdgUrlOpenerTest, HandsTheEncodedAddressToXdgOpenAsOneArgument) {
    const QString record = stubs + "/xdg-open.args";
    test::writeRecorderScript(stubs + "/xdg-open", record);
    qputenv("PATH", QFile::encodeName(stubs + ":/usr/bin:/bin"));
    const QString page = freshFolder("My Help; $(touch pwned) #1") + "/index.html";

    EXPECT_EQ(opener.open(QUrl::fromLocalFile(page)), QString());

    ASSERT_TRUE(test::WaitUntil([&] { return QFileInfo::exists(record); }, 10000)) << "xdg-open was not started";
    QStringList arguments = QString::fromUtf8(test::readFile(record)).split('\n');
    arguments.removeLast();
    ASSERT_EQ(arguments.size(), 1) << arguments.join('|').toStdString();
    EXPECT_FALSE(arguments[0].contains(' '));
    EXPECT_EQ(QUrl::fromEncoded(arguments[0].toLatin1()).toLocalFile(), page);
}

TEST_F(XdgUrlOpenerTest, TellsWhyWhenXdgOpenIsMissing) {
    qputenv("PATH", QFile::encodeName(stubs));
    EXPECT_EQ(opener.open(QUrl("https://example.com/")), "xdg-open is not installed");
}

}  // namespace
}  // namespace orvia
