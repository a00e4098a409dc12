#include "platform/FileNameBytes.h"

#include "platform/ProfileFile.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>

#include <sys/stat.h>
#include <cerrno>

namespace orvia {
namespace {

// Names as they may lie on disk: what Qt would decode lossily must come back byte for byte.
TEST(FileNameBytes, EveryByteStringRoundTrips) {
    const QByteArray names[] = {
        "plain.jpg",
        "caf\xc3\xa9 \xf0\x9f\x93\xb7.jpg",  // valid UTF-8 with a character beyond the BMP
        "caf\xe9.jpg",                       // Latin-1
        "\xff\xfe\x80",                      // no UTF-8 at all
        "cut short \xe2\x82",                // a sequence the name ends in the middle of
        "\xc0\xaf overlong",                 // an overlong "/"
        "\xed\xb2\x80 encoded surrogate",    // what an escape would look like in UTF-8
        "a\\b.jpg",
    };
    for (const QByteArray& bytes : names) {
        EXPECT_EQ(FileNameToBytes(FileNameFromBytes(bytes)), bytes) << bytes.toHex().toStdString();
    }
    EXPECT_EQ(FileNameFromBytes("caf\xc3\xa9.jpg"), QString::fromUtf8("caf\xc3\xa9.jpg"))
        << "valid UTF-8 as Qt reads it";
    EXPECT_EQ(FileNameFromBytes("caf\xe9"), QStringLiteral("caf") + QChar(0xDCE9));
}

TEST(FileNameBytes, AFileWhoseNameIsNotUtf8IsFoundOpenedAndWritten) {
    const QByteArray folder = QFile::encodeName(test::freshFolder(QStringLiteral("bytes")));
    const QByteArray bytes = folder + "/caf\xe9.txt";
    const QString name = FileNameFromBytes(bytes);

    QFile writer;
    ASSERT_TRUE(OpenFileByName(writer, name, QIODevice::WriteOnly | QIODevice::Truncate));
    writer.write("four");
    writer.close();
    ASSERT_TRUE(StatPath(name).has_value()) << "the file was made under its exact bytes";
    EXPECT_TRUE(StatPath(name)->isRegularFile);
    EXPECT_EQ(StatPath(name)->size, 4);
    EXPECT_TRUE(PathIsTaken(name));
    EXPECT_FALSE(StatPath(FileNameFromBytes(folder + "/caf\xc3\xa9.txt")).has_value());

    QFile reader;
    ASSERT_TRUE(OpenFileByName(reader, name, QIODevice::ReadOnly));
    EXPECT_EQ(reader.readAll(), "four");
    EXPECT_EQ(LocalFileUrl(name).toEncoded(), "file://" + folder + "/caf%E9.txt");
}

// A pipe named like a picture, a favorites list or a settings file must not hold the
// program: opening one for reading waits for a writer that never comes.
TEST(FileNameBytes, OnlyRegularFilesAreOpenedForReading) {
    const QString folder = test::freshFolder(QStringLiteral("kinds"));
    const QString pipe = folder + "/photo.jpg";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QFile file;
    EXPECT_FALSE(OpenFileByName(file, pipe, QIODevice::ReadOnly));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_FALSE(OpenFileByName(file, folder, QIODevice::ReadOnly)) << "a folder is no file to read";
    EXPECT_EQ(ProfileFile::readString(pipe, "Section", "Key", "default"), "default");

    test::writeFile(folder + "/plain.txt", "text");
    ASSERT_TRUE(OpenFileByName(file, folder + "/plain.txt", QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "text") << "a regular file reads as before";
}

}  // namespace
}  // namespace orvia
