#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

namespace orvia {

class EmbeddedCaptionSource;

// The free-text descriptions of files, kept for all files together in "descrip.dat"
// in the data folder: section [Descriptions], the file's full name as key (letter
// case does not matter) and ">" + the lines in comma text + "<" as value. The markers
// keep leading and trailing spaces and quotes intact, which the profile file would
// otherwise trim or unquote.
//
// A write error switches the store off for the rest of the run, so the user hears
// about a read-only data folder once and not on every keystroke-driven save.
// All calls are made on the main thread.
class DescriptionsStore {
public:
    static inline const QString kFileName = QStringLiteral("descrip.dat");
    static inline const QString kSection = QStringLiteral("Descriptions");

    // `dataFolder` ends with "/". Creates descrip.dat when it is missing; the store
    // starts switched off when that fails. `captions` may be null (no fallback); it
    // must outlive the store.
    DescriptionsStore(const QString& dataFolder, EmbeddedCaptionSource* captions);

    bool isEnabled() const { return enabled_; }
    const QString& path() const { return path_; }

    // The stored lines of `fullName`; when there are none, the file's embedded
    // caption as the only line; empty for an empty name.
    QStringList ReadDescriptionLines(const QString& fullName);

    // The stored lines, each followed by CR LF; when there are none, the embedded
    // caption; empty for an empty name.
    QString ReadDescriptionText(const QString& fullName);

    // Stores `lines` under `fullName`, or deletes the key when there are no lines.
    // False, after a warning, when the store is off. A write error warns, switches
    // the store off and still counts as done.
    bool WriteDescriptionLines(const QString& fullName, const QStringList& lines);

    // Removes the description of `fullName`. True also when the store is off; false
    // when the file could not be changed.
    bool DeleteDescription(const QString& fullName);

    // Loads the description of the current file into the description box's document
    // and marks it unchanged, so merely showing a caption never writes it back.
    void GetFileDescription(const QString& currentFullName, QTextDocument& box);

private:
    QStringList storedLines(const QString& fullName) const;
    QString embeddedCaption(const QString& fullName) const;
    void switchOffAfterWriteError();

    QString path_;
    EmbeddedCaptionSource* captions_;
    bool enabled_ = false;
};

}  // namespace orvia
