#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace orvia {

// A file or folder of the corpus that could not be made.
class CorpusError : public std::runtime_error {
public:
    explicit CorpusError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Writes a folder of files that a screen-saver run must get past without stopping,
// hanging or growing: pictures cut short or with flipped bytes, wrong extensions, empty
// files, headers that claim 65535 x 65535 pixels, a GIF of thousands of frames,
// decompression bombs, things that are not files but are named like pictures (a
// folder, a FIFO, a socket, link loops), unreadable files and folders, and awkward
// names (a newline, bytes that are not UTF-8, 255 bytes), among a few good photos so
// that a run over it visibly moves on.
class BadCorpusWriter {
public:
    explicit BadCorpusWriter(QString folder);

    // Writes the whole corpus; throws CorpusError for anything it cannot make, except
    // what this machine cannot write at all (see notes()).
    void write();

    // What was left out on this machine and why, one line each.
    const QStringList& notes() const { return notes_; }

    // Gives the corpus's unreadable folder its permissions back and deletes the file
    // whose name is not UTF-8 (Qt cannot spell it), so that QDir::removeRecursively()
    // can delete the rest, for root and for other users.
    static void makeRemovable(const QString& folder);

    // A photo-like picture of `size`, different for every `index`: sky, sun and hills.
    static QImage goodPhoto(int index, QSize size);

private:
    void writeGoodPhotos();
    void writeTruncations();
    void writeFlippedBytes();
    void writeWrongExtensions();
    void writeEmptyFiles();
    void writeHugeClaims();
    void writeManyFrames();
    void writeBombs();
    void writeNonFiles();
    void writeUnreadable();
    void writeLinkLoops();
    void writeAwkwardNames();

    // The valid files the damaged ones are made from, by extension.
    QList<std::pair<QString, QByteArray>> validFiles() const;
    // Makes the sub-folder `name` of the corpus; answers `name`. Names are relative to
    // the corpus below.
    QString folder(const QString& name) const;
    void add(const QString& name, const QByteArray& bytes) const;
    void addByRawName(const QByteArray& name, const QByteArray& bytes) const;

    QString folder_;
    QStringList notes_;
};

}  // namespace orvia
