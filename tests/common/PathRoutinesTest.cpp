#include "common/PathRoutines.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QtEndian>
#include <vector>

namespace orvia {
namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

// Linux names may hold "\\" and end in blanks; only paths written on Windows are trimmed
// and split at "\\".
TEST(PathRoutinesTest, IncludeAndExcludeSlashKeepWhatBelongsToTheName) {
    struct Row {
        const char* path;
        const char* included;
        const char* excluded;
    };
    const Row rows[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"/home/a", "/home/a/", "/home/a"},
        {"  /home/a/", "/home/a/", "/home/a"},
        {"/home/summer \t", "/home/summer \t/", "/home/summer \t"},
        {"/home/a\\", "/home/a\\/", "/home/a\\"},
        {" C:\\Pics\\ ", "C:\\Pics\\", "C:\\Pics"},
        {"C:\\Pics", "C:\\Pics/", "C:\\Pics"},
        {"/", "/", ""},
        {"/home/a//", "/home/a//", "/home/a/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(text(IncludeSlash(row.path)), row.included);
        EXPECT_EQ(text(ExcludeSlash(row.path)), row.excluded);
    }
}

TEST(PathRoutinesTest, ExtensionIsTakenFromTheFileNameOnly) {
    struct Row {
        const char* path;
        const char* name;
        const char* extension;
        const char* upperExtension;
    };
    const Row rows[] = {
        {"/x/photo.jpg", "photo", "jpg", "JPG"},       {"C:\\Pics\\photo.JPEG", "photo", "JPEG", "JPEG"},
        {"archive.tar.gz", "archive.tar", "gz", "GZ"}, {"/my.folder/photo", "photo", "", ""},
        {"C:\\v1.2\\readme", "readme", "", ""},        {"/x/photo.", "photo", "", ""},
        {"/x/.hidden", "", "hidden", "HIDDEN"},        {"", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(text(NameWithoutExtension(row.path)), row.name);
        EXPECT_EQ(text(ExtensionWithoutDot(row.path)), row.extension);
        EXPECT_EQ(text(UpperExtension(row.path)), row.upperExtension);
    }
}

TEST(PathRoutinesTest, LocalPathsSplitAtSlashOnlyWindowsPathsAtBoth) {
    struct Row {
        const char* path;
        qsizetype nameStart;
        bool windows;
    };
    const Row rows[] = {
        {"/photos/a\\b.jpg", 8, false}, {"/photos/dir\\", 8, false},  {"a\\b.jpg", 0, false},
        {"C:\\Pics\\a.jpg", 8, true},   {"c:/Pics/a.jpg", 8, true},   {"\\\\server\\share\\a.jpg", 15, true},
        {"%\\Photos\\a.jpg", 9, true},  {"/x/trailing \t", 3, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(IsWindowsPath(row.path), row.windows);
        EXPECT_EQ(FileNameStart(row.path), row.nameStart);
    }
    EXPECT_EQ(text(NameWithoutExtension("/photos/a\\b.jpg")), "a\\b");
}

TEST(PathRoutinesTest, SameExtensionIgnoresCaseAndLeadingStar) {
    EXPECT_TRUE(SameExtension("/x/a.JPG", ".jpg"));
    EXPECT_TRUE(SameExtension("/x/a.jpg", "*.JpG"));
    EXPECT_FALSE(SameExtension("/x/a.jpeg", ".jpg"));
    EXPECT_FALSE(SameExtension("/x/a.jpg", "jpg"));
    EXPECT_FALSE(SameExtension("/x.jpg/a", ".jpg"));
}

TEST(PathRoutinesTest, ExtensionInListMatchesWholeExtensions) {
    struct Row {
        const char* fileName;
        const char* patterns;
        bool matches;
    };
    const Row rows[] = {
        {"a.png", "*.JPG;*.PNG", true}, {"a.pn", "*.JPG;*.PNG", false},   {"A.JpG", "*.jpg;*.png;", true},
        {"a.gif", "*.jpg,*.gif", true}, {"a.jpeg", "*.jpg", false},       {"photo", "*.JPG;", false},
        {"photo", "*.*", true},         {"photo", "*.*;", true},          {"photo", "*.jpg;*.nothing", true},
        {"photo.", "*.nothing", true},  {"/a.jpg/photo", "*.jpg", false}, {"a.bmp", "*.jpg;*.*", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fileName) + " in " + row.patterns);
        EXPECT_EQ(ExtensionInList(row.fileName, row.patterns), row.matches);
    }
}

TEST(PathRoutinesTest, ExpandWildcardPathJoinsDriveLettersAndFolders) {
    struct Row {
        const char* path;
        const char* wildcard;
        const char* expanded;
    };
    const Row rows[] = {
        {"%\\Photos\\a.jpg", "E", "E:\\Photos\\a.jpg"},
        {"%\\Photos\\a.jpg", "D:\\Data\\", "D:\\Data\\Photos\\a.jpg"},
        {"%/Photos/a.jpg", "/media/cdrom/", "/media/cdrom/Photos/a.jpg"},
        {"%/Photos/a.jpg", "/media/cdrom", "/media/cdrom/Photos/a.jpg"},
        {"%:\\Photos", "E", "E:\\Photos"},
        {"%:\\Photos", "D:\\Data\\", "D:\\Data\\Photos"},
        {"%", "E", "E:"},
        {"%", "/media/cdrom", "/media/cdrom"},
        {"%/a.jpg", "/", "/a.jpg"},
        {"%/a.jpg", ".", "./a.jpg"},
        {"/home/a.jpg", "E", "/home/a.jpg"},
        {"%/a.jpg", "", "%/a.jpg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " with " + row.wildcard);
        EXPECT_EQ(text(ExpandWildcardPath(row.path, row.wildcard)), row.expanded);
    }
}

TEST(PathRoutinesTest, UniqueFileNameTakesTheFirstFreeNameOfTheSeries) {
    struct Row {
        std::vector<const char*> existing;
        const char* fileName;
        const char* separator;
        int digits;
        const char* expected;
    };
    const Row rows[] = {
        {{}, "photo.jpg", "(", 0, "photo.jpg"},
        {{"photo.jpg"}, "photo.jpg", "(", 0, "photo (2).jpg"},
        {{"photo.jpg", "photo (2).jpg"}, "photo.jpg", "(", 0, "photo (3).jpg"},
        {{"photo (3).jpg"}, "photo (3).jpg", "(", 0, "photo (4).jpg"},
        {{"photo (3).jpg", "photo (4).jpg"}, "photo (3).jpg", "(", 0, "photo (5).jpg"},
        {{"photo (0).jpg"}, "photo (0).jpg", "(", 0, "photo (0) (2).jpg"},
        {{"scan [7].png"}, "scan [7].png", "[", 0, "scan [8].png"},
        {{"img-9.jpg"}, "img-9.jpg", "-", 0, "img-10.jpg"},
        {{"img-x.jpg"}, "img-x.jpg", "-", 0, "img-x-2.jpg"},
        {{"photo.jpg"}, "photo.jpg", "", 0, "photo2.jpg"},
        {{}, "shot.png", "_", 3, "shot_001.png"},
        {{"shot_001.png"}, "shot.png", "_", 3, "shot_002.png"},
        {{"shot_005.png"}, "shot_005.png", "_", 3, "shot_005_001.png"},
        {{"v1.2/notes"}, "v1.2/notes", "(", 0, "v1.2/notes (2)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fileName);
        const QString folder = test::freshFolder("unique") + '/';
        for (const char* name : row.existing) {
            test::writeFile(folder + name, "x");
        }
        EXPECT_EQ(text(UniqueFileName(folder + row.fileName, row.separator, row.digits)), text(folder + row.expected));
    }
}

TEST(PathRoutinesTest, UniqueFileNameTreatsADanglingLinkAsTaken) {
    const QString folder = test::freshFolder("unique") + '/';
    test::writeFile(folder + "photo.jpg", "x");
    ASSERT_TRUE(QFile::link(folder + "gone.jpg", folder + "photo (2).jpg"));
    EXPECT_EQ(text(UniqueFileName(folder + "photo.jpg", "(", 0)), text(folder + "photo (3).jpg"));
}

// --- Windows shell links ---

QByteArray littleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray nulTerminatedUtf16(const QString& value) {
    QByteArray bytes;
    for (const QChar unit : value) {
        bytes += littleEndian16(unit.unicode());
    }
    return bytes + littleEndian16(0);
}

struct LinkContent {
    QByteArray ansiBase{};
    QByteArray ansiSuffix{};
    bool withUnicode = false;
    QString unicodeBase{};
    QString unicodeSuffix{};
    bool withIdList = true;
    quint32 linkInfoFlags = 0x1;  // VolumeIDAndLocalBasePath
};

// LinkInfo: header, a VolumeID, then the strings the header points to.
QByteArray linkInfo(const LinkContent& content) {
    const quint32 headerSize = content.withUnicode ? 0x24 : 0x1C;
    const QByteArray volumeId =
        littleEndian32(17) + littleEndian32(3) + littleEndian32(0x1234) + littleEndian32(16) + QByteArray(1, '\0');
    QByteArray strings;
    const auto place = [&](const QByteArray& bytes) {
        const quint32 offset = headerSize + volumeId.size() + strings.size();
        strings += bytes;
        return littleEndian32(offset);
    };
    const QByteArray baseOffset = place(content.ansiBase + '\0');
    const QByteArray suffixOffset = place(content.ansiSuffix + '\0');
    QByteArray unicodeOffsets;
    if (content.withUnicode) {
        unicodeOffsets += place(nulTerminatedUtf16(content.unicodeBase));
        unicodeOffsets += place(nulTerminatedUtf16(content.unicodeSuffix));
    }
    const QByteArray body = volumeId + strings;
    const QByteArray header = littleEndian32(headerSize + body.size()) + littleEndian32(headerSize) +
                              littleEndian32(content.linkInfoFlags) + littleEndian32(headerSize) + baseOffset +
                              littleEndian32(0) + suffixOffset + unicodeOffsets;
    return header + body;
}

QByteArray shellLink(const LinkContent& content) {
    const quint32 hasIdList = content.withIdList ? 0x1 : 0;
    const quint32 flags = hasIdList | 0x2 /* HasLinkInfo */ | 0x80 /* IsUnicode */;
    const QByteArray clsid = QByteArray::fromHex("0114020000000000c000000000000046");
    QByteArray header = littleEndian32(0x4C) + clsid + littleEndian32(flags);
    header += QByteArray(0x4C - header.size(), '\0');
    const QByteArray idList =
        content.withIdList ? littleEndian16(6) + QByteArray::fromHex("040001020000") : QByteArray();
    return header + idList + linkInfo(content);
}

class ShellLinkTest : public ::testing::Test {
protected:
    QString writeLink(const QString& name, const QByteArray& bytes) {
        const QString path = folder_ + '/' + name;
        test::writeFile(path, bytes);
        return path;
    }

    QString folder_ = test::freshFolder("links");
};

TEST_F(ShellLinkTest, ReadsTheLocalTargetPath) {
    const QString plain = writeLink("plain.lnk", shellLink({.ansiBase = "C:\\Pics\\a.jpg"}));
    EXPECT_EQ(text(ResolveShortcut(plain)), "C:\\Pics\\a.jpg");

    const QString withSuffix =
        writeLink("suffix.LNK", shellLink({.ansiBase = "C:\\Pics\\", .ansiSuffix = "Trip\\a.jpg"}));
    EXPECT_EQ(text(ResolveShortcut(withSuffix)), "C:\\Pics\\Trip\\a.jpg");

    const QString noIdList = writeLink("noid.lnk", shellLink({.ansiBase = "C:\\b.png", .withIdList = false}));
    EXPECT_EQ(text(ResolveShortcut(noIdList)), "C:\\b.png");
}

TEST_F(ShellLinkTest, DecodesAnsiAsWindows1252AndPrefersUnicode) {
    const QString ansi = writeLink("ansi.lnk", shellLink({.ansiBase = "C:\\Preise \x80\\a.jpg"}));
    EXPECT_EQ(text(ResolveShortcut(ansi)), "C:\\Preise €\\a.jpg");

    const QString unicode = writeLink("unicode.lnk", shellLink({.ansiBase = "C:\\FOTOS~1\\",
                                                                .ansiSuffix = "A~1.JPG",
                                                                .withUnicode = true,
                                                                .unicodeBase = "C:\\Fotos Ärger\\",
                                                                .unicodeSuffix = "Страна.jpg"}));
    EXPECT_EQ(text(ResolveShortcut(unicode)), "C:\\Fotos Ärger\\Страна.jpg");
}

TEST_F(ShellLinkTest, LimitsTheTargetToWindowsPathLength) {
    const QByteArray longPath = "C:\\" + QByteArray(300, 'x');
    const QString link = writeLink("long.lnk", shellLink({.ansiBase = longPath}));
    EXPECT_EQ(text(ResolveShortcut(link)), longPath.left(260).toStdString());
}

TEST_F(ShellLinkTest, FallsBackToTheNameWhenThereIsNoReadableTarget) {
    const QByteArray valid = shellLink({.ansiBase = "C:\\Pics\\a.jpg"});
    const QString cases[] = {
        writeLink("truncated.lnk", valid.left(valid.size() - 10)),
        writeLink("garbage.lnk", "not a shell link at all"),
        writeLink("empty.lnk", ""),
        writeLink("emptytarget.lnk", shellLink({})),
        writeLink("network.lnk", shellLink({.ansiBase = "C:\\Pics\\a.jpg", .linkInfoFlags = 0x2})),
        folder_ + "/missing.lnk",
    };
    for (const QString& name : cases) {
        SCOPED_TRACE(text(name));
        EXPECT_EQ(text(ResolveShortcut(name)), text(name));
    }
}

TEST_F(ShellLinkTest, LeavesOtherNamesAlone) {
    const QString notALink = writeLink("a.lnk.jpg", shellLink({.ansiBase = "C:\\Pics\\a.jpg"}));
    EXPECT_EQ(text(ResolveShortcut(notALink)), text(notALink));
}

}  // namespace
}  // namespace orvia
