#include "platform/FileNameBytes.h"
#include "platform/ProfileFile.h"
#include "tests/support/TestSupport.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <climits>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace orvia {
namespace {

using test::freshFolder;
using test::readFile;
using test::writeFile;

using Entries = QList<QPair<QString, QString>>;

// The files in `folder`, to see that no temporary file is left beside a profile file.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// --- Reading ---------------------------------------------------------------------

class ProfileFileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // LF line endings and a byte order mark, as other programs write them.
        writeFile(path_,
                  "\xEF\xBB\xBF; leading comment\n"
                  "orphan=before any section\n"
                  "[Display]\n"
                  "  Width =  640  \n"
                  "Height=480\n"
                  "width=999\n"
                  "Title=\"Quoted Title\"\n"
                  "Single='single'\n"
                  "Twice=\"\"twice\"\"\n"
                  "Mismatched=\"left'\n"
                  "Inner=a \"b\" c\n"
                  "Equation=a=b=c\n"
                  ";Commented=yes\n"
                  "no equals sign here\n"
                  "Empty=\n"
                  "\n"
                  "[\xC3\x9C"
                  "ber]\n"
                  "Gr\xC3\xB6\xC3\x9F"
                  "e=gro\xC3\x9F\n"
                  "[display]\n"
                  "Width=111\n"
                  "Extra=in the second section\n");
    }

    const QString path_ = freshFolder("profile-read") + "/descrip.dat";
};

TEST_F(ProfileFileReadTest, FindsValuesByTheWindowsRules) {
    const QString missing = "<default>";
    const struct {
        const char* what;
        QString section;
        QString key;
        QString expected;
    } cases[] = {
        {"value trimmed, first key of the first section wins", "Display", "Width", "640"},
        {"names compare without case", "DISPLAY", "hEIGHT", "480"},
        {"names compare trimmed", " display ", " height ", "480"},
        {"non-ASCII names fold their case",
         QString::fromUtf8("\xC3\xBC"
                           "BER"),
         QString::fromUtf8("GR\xC3\x96\xC3\x9F"
                           "E"),
         QString::fromUtf8("gro\xC3\x9F")},
        {"double quotes removed", "Display", "Title", "Quoted Title"},
        {"single quotes removed", "Display", "Single", "single"},
        {"only one pair of quotes removed", "Display", "Twice", "\"twice\""},
        {"mismatched quotes kept", "Display", "Mismatched", "\"left'"},
        {"inner quotes kept", "Display", "Inner", "a \"b\" c"},
        {"value runs from the first '='", "Display", "Equation", "a=b=c"},
        {"empty value is not missing", "Display", "Empty", ""},
        {"key of a later same-named section is hidden", "Display", "Extra", missing},
        {"comment is no key", "Display", ";Commented", missing},
        {"line without '=' is no key", "Display", "no equals sign here", missing},
        {"entry before any section is in none", "", "orphan", missing},
        {"missing section", "Sound", "Width", missing},
        {"missing key", "Display", "Depth", missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProfileFile::readString(path_, c.section, c.key, missing), c.expected);
    }
}

TEST_F(ProfileFileReadTest, ListsSectionsKeysAndEntriesInFileOrder) {
    EXPECT_EQ(ProfileFile::sectionNames(path_), QStringList({"Display",
                                                             QString::fromUtf8("\xC3\x9C"
                                                                               "ber"),
                                                             "display"}));
    EXPECT_EQ(ProfileFile::keyNames(path_, "display"),
              QStringList({"Width", "Height", "width", "Title", "Single", "Twice", "Mismatched", "Inner", "Equation",
                           "Empty"}));
    const Entries entries = ProfileFile::section(path_, "DISPLAY");
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries[0], qMakePair(QString("Width"), QString("640")));
    EXPECT_EQ(entries[3], qMakePair(QString("Title"), QString("Quoted Title")));
    EXPECT_TRUE(ProfileFile::keyNames(path_, "Sound").isEmpty());
    EXPECT_TRUE(ProfileFile::section(path_, "Sound").isEmpty());
}

TEST(ProfileFileMissingTest, MissingFileReadsAsDefaultsAndEmptyLists) {
    const QString folder = freshFolder("profile-missing");
    writeFile(folder + "/plain", "not a folder");
    for (const QString& path : {folder + "/absent.ini", folder + "/no/such/folder/x.ini", folder + "/plain/x.ini"}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ProfileFile::readString(path, "S", "k", "fallback"), "fallback");
        EXPECT_EQ(ProfileFile::readInteger(path, "S", "k", 17), 17);
        EXPECT_TRUE(ProfileFile::sectionNames(path).isEmpty());
        EXPECT_TRUE(ProfileFile::keyNames(path, "S").isEmpty());
        EXPECT_TRUE(ProfileFile::section(path, "S").isEmpty());
    }
}

TEST(ProfileFileBufferTest, ReadIsCutToTheCallersBufferLessOne) {
    const QString path = freshFolder("profile-buffer") + "/formats.sdl";
    ASSERT_TRUE(ProfileFile::writeString(path, "S", "Long", QString(3000, u'x')));
    EXPECT_EQ(ProfileFile::readString(path, "S", "Long"), QString(2047, u'x'));
    EXPECT_EQ(ProfileFile::section(path, "S").value(0).second.size(), 3000) << "enumeration is never cut";

    const QString smiley = QString::fromUtf8("ab\xF0\x9F\x98\x80");  // 'a', 'b' and a surrogate pair
    ASSERT_TRUE(ProfileFile::writeString(path, "S", "Smiley", smiley));
    const struct {
        const char* what;
        QString key;
        qsizetype bufferLength;
        QString expected;
    } cases[] = {
        {"value that just fits", "Long", 3001, QString(3000, u'x')},
        {"short buffer", "Long", 5, "xxxx"},
        {"room for the terminator only", "Long", 1, ""},
        {"no buffer", "Long", 0, ""},
        {"default cut too", "Missing", 4, "def"},
        {"surrogate pair not split", "Smiley", 4, "ab"},
        {"surrogate pair that fits", "Smiley", 5, smiley},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProfileFile::readString(path, "S", c.key, "default", c.bufferLength), c.expected);
    }
}

TEST(ProfileFileIntegerTest, ReadsLeadingDecimalDigits) {
    const QString path = freshFolder("profile-integer") + "/win.ini";
    writeFile(path,
              "[N]\n"
              "plain=42\nspaced=  -7  \nplus=+8\nunit=12px\nquoted='15'\nword=abc\nempty=\nsign=-\n"
              "huge=99999999999\nhugeNegative=-99999999999\n");
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"plain", 42},
        {"spaced", -7},
        {"plus", 8},
        {"unit", 12},
        {"quoted", 15},
        {"word", 99},
        {"empty", 99},
        {"sign", 99},
        {"missing", 99},
        {"huge", INT_MAX},
        {"hugeNegative", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ProfileFile::readInteger(path, "N", c.key, 99), c.expected);
    }
}

// --- Changing ----------------------------------------------------------------------

TEST(ProfileFileEditTest, ChangesOnlyTheLinesConcerned) {
    const QByteArray options = "; settings\n[Options]\nSpeed = 3\n; about speed\nodd line\n\n[Colors]\nBack=0\n";
    const struct {
        const char* what;
        std::optional<QByteArray> before;  // nothing: no file
        std::function<bool(const QString&)> edit;
        std::optional<QByteArray> after;
    } cases[] = {
        {"new file gets the section and the key", std::nullopt,
         [](const QString& p) { return ProfileFile::writeString(p, "Options", "Speed", "5"); },
         "[Options]\r\nSpeed=5\r\n"},
        {"new section goes at the end after a blank line", "[A]\nx=1\n",
         [](const QString& p) { return ProfileFile::writeString(p, "B", "y", "2"); }, "[A]\nx=1\n\r\n[B]\r\ny=2\r\n"},
        {"existing key keeps its line and spelling", options,
         [](const QString& p) { return ProfileFile::writeString(p, "OPTIONS", "speed", "7"); },
         "; settings\n[Options]\nSpeed=7\n; about speed\nodd line\n\n[Colors]\nBack=0\n"},
        {"new key goes after the last non-blank line of its section", options,
         [](const QString& p) { return ProfileFile::writeString(p, "Options", "Mode", "fast"); },
         "; settings\n[Options]\nSpeed = 3\n; about speed\nodd line\nMode=fast\r\n\n[Colors]\nBack=0\n"},
        {"new key in the last section", options,
         [](const QString& p) { return ProfileFile::writeString(p, "colors", "Fore", "1"); },
         "; settings\n[Options]\nSpeed = 3\n; about speed\nodd line\n\n[Colors]\nBack=0\nFore=1\r\n"},
        {"write goes to the first of two same-named sections", "[A]\nx=1\n[a]\nx=2\n",
         [](const QString& p) { return ProfileFile::writeString(p, "a", "X", "9"); }, "[A]\nx=9\n[a]\nx=2\n"},
        {"text is UTF-8, the byte order mark stays", "\xEF\xBB\xBF[\xC3\x84]\nk=1\n",
         [](const QString& p) {
             return ProfileFile::writeString(p, QString::fromUtf8("\xC3\xA4"), "k", QString::fromUtf8("\xC3\xB6"));
         },
         "\xEF\xBB\xBF[\xC3\x84]\nk=\xC3\xB6\n"},
        {"writeSection replaces the entries and keeps other lines", "[S]\n; keep\nold=1\n\n[T]\nt=1\n",
         [](const QString& p) {
             return ProfileFile::writeSection(p, "s", {{"a", "1"}, {"b", "2"}});
         },
         "[S]\n; keep\na=1\r\nb=2\r\n\n[T]\nt=1\n"},
        {"deleteKey removes every line of the key in the first section", "[A]\nx=1\ny=2\nX=3\n[a]\nx=4\n",
         [](const QString& p) { return ProfileFile::deleteKey(p, "a", "x"); }, "[A]\ny=2\n[a]\nx=4\n"},
        {"eraseSection removes every same-named section with its lines", "top\n[A]\nx=1\n; c\n\n[B]\ny=2\n[a]\nz=3\n",
         [](const QString& p) { return ProfileFile::eraseSection(p, "a"); }, "top\n[B]\ny=2\n"},
        {"deleting a missing key leaves the file untouched", "[A]\nx=1\n",
         [](const QString& p) { return ProfileFile::deleteKey(p, "A", "y"); }, "[A]\nx=1\n"},
        {"deleting from a missing file creates none", std::nullopt,
         [](const QString& p) { return ProfileFile::deleteKey(p, "A", "x"); }, std::nullopt},
        {"erasing in a missing file creates none", std::nullopt,
         [](const QString& p) { return ProfileFile::eraseSection(p, "A"); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = freshFolder("profile-edit");
        const QString path = folder + "/system.ini";
        if (c.before) {
            writeFile(path, *c.before);
        }
        EXPECT_TRUE(c.edit(path));
        ASSERT_EQ(QFile::exists(path), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(readFile(path), *c.after);
            EXPECT_EQ(filesIn(folder), QStringList("system.ini"));
        }
    }
}

// A descrip.dat as another program left it: a byte order mark, Latin-1 text in a key,
// a value and a comment, lines ending in LF or CR LF, and no line break after the last
// line. A change rewrites the line it concerns; every other line keeps its bytes.
TEST(ProfileFileEditTest, KeepsTheBytesOfEveryLineItDoesNotChange) {
    const QByteArray head =
        "\xEF\xBB\xBF; Beschreibungen \xFC"
        "ber Fotos\n"
        "[Descriptions]\n";
    const QByteArray cafe = "/photos/caf\xE9.jpg=>Caf\xE9 au lait<\n";
    const QByteArray street =
        "/photos/street.jpg = >Stra\xDF"
        "e \xA9 1999<\r\n";
    const QByteArray tail = "\n[Other]\nk = v";
    const QString cafeKey = FileNameFromBytes("/photos/caf\xE9.jpg");
    const struct {
        const char* what;
        std::function<bool(const QString&)> edit;
        QByteArray after;
    } cases[] = {
        {"another entry added",
         [](const QString& p) { return ProfileFile::writeString(p, "Descriptions", "/n.jpg", ">N<"); },
         head + cafe + street + "/n.jpg=>N<\r\n" + tail},
        {"the Latin-1 entry changed keeps its key's bytes and line ending",
         [&](const QString& p) { return ProfileFile::writeString(p, "Descriptions", cafeKey, ">Tea<"); },
         head + "/photos/caf\xE9.jpg=>Tea<\n" + street + tail},
        {"another entry deleted",
         [](const QString& p) { return ProfileFile::deleteKey(p, "Descriptions", "/photos/street.jpg"); },
         head + cafe + tail},
        {"a section added after a last line without a line break",
         [](const QString& p) { return ProfileFile::writeString(p, "New", "x", "1"); },
         head + cafe + street + tail + "\r\n\r\n[New]\r\nx=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = freshFolder("profile-bytes") + "/descrip.dat";
        writeFile(path, head + cafe + street + tail);
        ASSERT_TRUE(c.edit(path));
        EXPECT_EQ(readFile(path), c.after);
    }
}

TEST(ProfileFileEditTest, ReadsBackWhatWasJustWritten) {
    const QString path = freshFolder("profile-readback") + "/win.ini";
    ASSERT_TRUE(ProfileFile::writeString(path, "S", "k", "first"));
    EXPECT_EQ(ProfileFile::readString(path, "S", "k"), "first");
    ASSERT_TRUE(ProfileFile::writeString(path, "S", "k", "second"));
    EXPECT_EQ(ProfileFile::readString(path, "S", "k"), "second");
    ASSERT_TRUE(ProfileFile::deleteKey(path, "S", "k"));
    EXPECT_EQ(ProfileFile::readString(path, "S", "k", "gone"), "gone");
    ASSERT_TRUE(ProfileFile::eraseSection(path, "S"));
    EXPECT_TRUE(ProfileFile::sectionNames(path).isEmpty());
}

TEST(ProfileFileEditTest, RefusesWhatWouldNotReadBack) {
    const QString path = freshFolder("profile-refuse") + "/win.ini";
    const QByteArray before = "[S]\nk=1\n";
    writeFile(path, before);
    const struct {
        const char* what;
        QString section;
        QString key;
        QString value;
    } cases[] = {
        {"empty section", " ", "k", "v"},
        {"empty key", "S", "", "v"},
        {"key with '='", "S", "a=b", "v"},
        {"key that is a comment", "S", ";k", "v"},
        {"entry that looks like a header", "S", "[k", "v]"},
        {"line feed in the value", "S", "k", "a\nb"},
        {"carriage return in the value", "S", "k", "a\rb"},
        {"line break in the section", "S\nT", "k", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ProfileFile::writeString(path, c.section, c.key, c.value));
        EXPECT_FALSE(ProfileFile::writeSection(path, c.section, {{"fine", "1"}, {c.key, c.value}}));
    }
    EXPECT_EQ(readFile(path), before);
}

// Tests run as root, whom permission bits do not stop; these places refuse a new file
// to anyone: a missing folder, a "folder" that is a regular file, and procfs.
TEST(ProfileFileFailureTest, WriteWhereNoFileCanBeCreatedFails) {
    const QString folder = freshFolder("profile-nowhere");
    writeFile(folder + "/plain", "a file, not a folder");
    for (const QString& path :
         {folder + "/missing/win.ini", folder + "/plain/win.ini", QString("/proc/orvia-profile.ini")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(ProfileFile::writeString(path, "S", "k", "v"));
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(ProfileFileFailureTest, FailedWriteKeepsTheOldFile) {
    const QString folder = freshFolder("profile-full");
    const QString path = folder + "/~ImgeDim.che";
    ASSERT_TRUE(ProfileFile::writeString(path, "S", "k", "old"));
    const QByteArray before = readFile(path);
    {
        const test::FileSizeLimit limit(64);
        if (!limit.active()) {
            GTEST_SKIP() << "cannot lower the file size limit to make writes fail";
        }
        // The new file stays in QSaveFile's buffer until its last flush, whose failure
        // QSaveFile::commit() alone would overlook.
        EXPECT_FALSE(ProfileFile::writeString(path, "S", "k", QString(1000, u'n')));
    }
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(ProfileFile::readString(path, "S", "k"), "old");
    EXPECT_EQ(filesIn(folder), QStringList("~ImgeDim.che"));
}

// --- Cache and concurrency ---------------------------------------------------------

timespec modificationTimeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mtim;
}

void setModificationTime(const QString& path, timespec time) {
    const timespec times[] = {time, time};
    EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST(ProfileFileCacheTest, SeesChangesMadeByOthers) {
    const struct {
        const char* what;
        std::function<void(const QString&)> change;
        QString expected;
    } cases[] = {
        {"rewritten in place with another modification time",
         [](const QString& path) {
             timespec time = modificationTimeOf(path);
             writeFile(path, "[S]\r\nk=2\r\n");
             time.tv_sec -= 3600;
             setModificationTime(path, time);
         },
         "2"},
        {"replaced by a file of the same size and modification time",
         [](const QString& path) {
             const QString replacement = path + ".new";
             writeFile(replacement, "[S]\r\nk=2\r\n");
             setModificationTime(replacement, modificationTimeOf(path));
             ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
         },
         "2"},
        {"grown", [](const QString& path) { writeFile(path, "[S]\r\nk=22\r\n"); }, "22"},
        {"deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = freshFolder("profile-cache") + "/descrip.dat";
        ASSERT_TRUE(ProfileFile::writeString(path, "S", "k", "1"));
        ASSERT_EQ(ProfileFile::readString(path, "S", "k"), "1");
        c.change(path);
        EXPECT_EQ(ProfileFile::readString(path, "S", "k", "default"), c.expected);
    }
}

TEST(ProfileFileConcurrencyTest, ThreadsWritingOneFileLoseNoUpdate) {
    const QString path = freshFolder("profile-threads") + "/win.ini";
    constexpr int threadCount = 4;
    constexpr int keysPerThread = 25;
    std::vector<std::jthread> writers;
    for (int thread = 0; thread < threadCount; ++thread) {
        writers.emplace_back([&path, thread] {
            for (int key = 0; key < keysPerThread; ++key) {
                const QString name = QString("t%1k%2").arg(thread).arg(key);
                EXPECT_TRUE(ProfileFile::writeString(path, "Shared", name, name));
                EXPECT_EQ(ProfileFile::readString(path, "Shared", name), name);
            }
        });
    }
    writers.clear();
    const Entries entries = ProfileFile::section(path, "Shared");
    EXPECT_EQ(entries.size(), threadCount * keysPerThread);
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(key, value);
    }
}

// --- Crash safety ------------------------------------------------------------------

// The next line the process prints, without its line break; empty when it ends or
// stays silent for long.
QByteArray nextLine(QProcess& process) {
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(30000)) {
            return {};
        }
    }
    return process.readLine().trimmed();
}

// The file the churn helper writes for a generation (see ProfileHelper.cpp).
QByteArray churnFile(char generation) {
    QByteArray bytes = "[Churn]\r\n";
    for (int index = 0; index < 2000; ++index) {
        bytes +=
            QByteArray::number(index).rightJustified(4, '0').prepend("Key") + '=' + QByteArray(48, generation) + "\r\n";
    }
    return bytes;
}

TEST(ProfileFileCrashTest, KilledWriterLeavesTheOldOrTheNewFile) {
    const QString path = freshFolder("profile-crash") + "/descrip.dat";
    const QByteArray generationA = churnFile('A');
    const QByteArray generationB = churnFile('B');
    const auto expectComplete = [&](const char* when) {
        const QByteArray bytes = readFile(path);
        EXPECT_TRUE(bytes == generationA || bytes == generationB)
            << when << ": found " << bytes.size() << " bytes, expected " << generationA.size();
    };
    // The writer ticks on a clock of its own, so killing after a different number of
    // ticks in each round lands at a different stage of a write.
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.start(PLATFORM_TEST_HELPER, {"profile-churn", path});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_EQ(nextLine(writer), "ready") << writer.readAllStandardError().toStdString();
        for (int tick = 0; tick < 3 * round; ++tick) {
            ASSERT_EQ(nextLine(writer), "tick") << writer.readAllStandardError().toStdString();
        }
        expectComplete("while writing");
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished());
        expectComplete("after the kill");
        EXPECT_EQ(ProfileFile::keyNames(path, "Churn").size(), 2000);
    }
}

}  // namespace
}  // namespace orvia
