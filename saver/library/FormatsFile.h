#pragma once

#include "saver/library/TFileFormat.h"

#include <QList>
#include <QString>

namespace orvia {

class FormatSupportRule;

// The format list file "formats.sdl" of the program folder: an INI file whose
// [Formats] section holds the entries "Format1" to "Format200", each
// "mask#description#kind#flag" (further fields are ignored), an entry "END" ending
// the list early, and whose [Other] section holds the "False_Extensions" list.
class FormatsFile {
public:
    static inline const QString kFileName = QStringLiteral("formats.sdl");
    static constexpr int kMaxEntries = 200;

    // `programFolder` ends with "/".
    explicit FormatsFile(QString programFolder);

    QString path() const { return programFolder_ + kFileName; }

    // The entries in file order, each with its support decided by `support`; custom
    // entries are left out. A missing file gives no entries; malformed entries are
    // skipped. Every problem is logged; only an `interactive` reading tells the user:
    // a missing file with a warning, malformed entries with one question at the first
    // of them, whose No ends the reading with the entries read so far.
    QList<TFileFormat> readEntries(FormatSupportRule& support, bool interactive) const;

    // The [Other] "False_Extensions" list; empty when the file or the key is missing.
    QString falseExtensions() const;

private:
    void reportMissingFile(bool interactive) const;
    bool askToContinueAfterMalformedEntry() const;

    QString programFolder_;
};

}  // namespace orvia
