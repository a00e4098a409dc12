// Plain measuring program: the memory a favorites list of a million lines takes once it
// is loaded into the favorites table, and the peak while it loads. The list names the
// files of a photo tree of 100 folders, some of them gone, as a list kept for years does.
//
//   favorites_list_bench [lines]
#include "saver/library/FavoritesEditor.h"
#include "saver/library/PlaylistFavoritesTable.h"
#include "saver/library/TdmTempDB.h"
#include "tests/saver/library/PlaylistTableFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 50;

// A /proc/self/status figure in megabytes: "VmRSS" now, "VmHWM" the peak.
double statusMegabytes(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':')) {
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// Makes the peak start again from what is resident now.
void resetPeak() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly)) {
        clearRefs.write("5");
    }
}

QString makePhotoTree(const QString& root) {
    for (int folder = 0; folder < kFolders; ++folder) {
        const QString path = root + QStringLiteral("/photos/album%1").arg(folder);
        QDir().mkpath(path);
        for (int file = 0; file < kFilesPerFolder; ++file) {
            QFile photo(path + QStringLiteral("/IMG_%1.JPG").arg(file, 4, 10, QChar(u'0')));
            photo.open(QIODevice::WriteOnly);
            photo.write("x");
        }
    }
    return root + QStringLiteral("/photos");
}

// Lines name the tree's files in turn; every tenth names a file that is gone.
QString writeList(const QString& root, const QString& photos, int lines) {
    const QString listName = root + QStringLiteral("/big.fvt");
    QFile list(listName);
    list.open(QIODevice::WriteOnly);
    QTextStream out(&list);
    for (int line = 0; line < lines; ++line) {
        const int folder = (line / kFilesPerFolder) % kFolders;
        const int file = line % kFilesPerFolder;
        out << photos << "/album" << folder << (line % 10 == 9 ? "/GONE_" : "/IMG_")
            << QStringLiteral("%1").arg(file, 4, 10, QChar(u'0')) << ".JPG\r\n";
    }
    return listName;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1'000'000;
    QTemporaryDir root;
    const QString listName = writeList(root.path(), makePhotoTree(root.path()), lines);

    orvia::test::PlaylistFormats formats;
    orvia::TdmTempDB tables(formats.settings, formats.formats);
    orvia::PlaylistFavoritesTable favorites(tables);
    orvia::FavoritesEditor editor(favorites, formats.settings,
                                  orvia::FavoritesEnvironment{{}, {}, [](const QString&) { return true; }, {}, {}},
                                  [](bool) {});
    const double before = statusMegabytes("VmRSS");
    resetPeak();
    if (!editor.LoadFavorites(listName, false)) {
        std::fprintf(stderr, "the list could not be loaded\n");
        return 1;
    }
    const double after = statusMegabytes("VmRSS");
    const double peak = statusMegabytes("VmHWM");
    std::printf("%d lines, %lld rows: resident %.0f MB after the load (%.0f MB for the list), peak %.0f MB\n", lines,
                static_cast<long long>(favorites.entries().size()), after, after - before, peak - before);
    return 0;
}
