// Writes the bad-file corpus: files a screen-saver run must get past.
//
//   orvia_bad_corpus <folder>    writes the corpus into <folder>, which must not exist yet
#include "tools/bad_corpus/BadCorpusWriter.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: orvia_bad_corpus <folder>\n");
        return 2;
    }
    if (QFileInfo::exists(arguments[1])) {
        std::fprintf(stderr, "%s exists already; give a new folder\n", qPrintable(arguments[1]));
        return 2;
    }
    orvia::BadCorpusWriter writer(QDir(arguments[1]).absolutePath());
    try {
        writer.write();
    } catch (const orvia::CorpusError& error) {
        std::fprintf(stderr, "orvia_bad_corpus: %s\n", error.what());
        return 1;
    }
    for (const QString& note : writer.notes()) {
        std::printf("left out: %s\n", qPrintable(note));
    }
    return 0;
}
