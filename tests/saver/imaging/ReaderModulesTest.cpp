#include "saver/imaging/ReaderModules.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>

namespace orvia {
namespace {

using namespace std::chrono_literals;

// Modules decode in a program of their own: a module that crashes on a file, or never
// returns from it, costs that file, and the next file reads as before.
TEST(ReaderModulesTest, AModuleThatCrashesOrHangsOnAFileCostsOnlyThatFile) {
    const QString folder = test::freshFolder("modules") + "/";
    ASSERT_TRUE(QFile::copy(MISBEHAVING_READER_MODULE, folder + ReaderModules::kJbigModule + ".so"));
    ReaderModules modules;
    modules.registerFrom(folder, ORVIA_PROGRAM_DIR "/");
    modules.setReadTimeLimit(1s);
    ASSERT_EQ(modules.moduleFor(FileExtension::of("x.jbg")), ReaderModules::kJbigModule);

    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"crash.jbg", "crashed"},
        {"hang.jbg", "took longer than 1 s"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.file);
        QElapsedTimer took;
        took.start();
        QString error;
        EXPECT_TRUE(modules.read(ReaderModules::kJbigModule, folder + QString::fromUtf8(bad.file), error).isNull());
        EXPECT_TRUE(error.contains(bad.error)) << error.toStdString();
        EXPECT_LT(took.elapsed(), 5000);

        const QImage next = modules.read(ReaderModules::kJbigModule, folder + "next.jbg", error);
        ASSERT_EQ(next.size(), QSize(3, 2)) << error.toStdString();
        EXPECT_EQ(next.pixel(2, 1), qRgb(255, 0, 0));
    }
}

TEST(ReaderModulesTest, AMissingReaderProgramIsAnErrorForTheFile) {
    const QString folder = test::freshFolder("modules") + "/";
    ASSERT_TRUE(QFile::copy(MISBEHAVING_READER_MODULE, folder + ReaderModules::kJbigModule + ".so"));
    ReaderModules modules;
    modules.registerFrom(folder, folder);
    QString error;
    EXPECT_TRUE(modules.read(ReaderModules::kJbigModule, folder + "next.jbg", error).isNull());
    EXPECT_TRUE(error.contains(ReaderModules::kReaderProgram)) << error.toStdString();
}

}  // namespace
}  // namespace orvia
