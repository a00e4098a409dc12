#include "saver/config/dialogs/AddFilesSearch.h"

#include "common/PathRoutines.h"
#include "saver/library/FoundFileReader.h"
#include "saver/library/TDiskScan.h"
#include "saver/settings/FormatSettings.h"

#include <QCollator>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <limits>
#include <vector>

namespace orvia {

QString JoinFormatList(const FormatSettings& formats, const AddFilesKinds& kinds) {
    QString list;
    const std::pair<bool, const QString&> parts[] = {
        {kinds.images, formats.ImageFormat}, {kinds.sounds, formats.SoundFormat}, {kinds.videos, formats.VideoFormat},
        {kinds.text, formats.TextFormat},    {kinds.other, formats.OfficeFormat}, {kinds.custom, kinds.customList}};
    for (const auto& [ticked, kindList] : parts) {
        if (ticked) {
            list += kindList;
        }
    }
    return list;
}

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The run of digits, or of other characters, that begins at `start`.
QStringView runAt(const QString& text, qsizetype start) {
    const bool digits = isDigit(text[start]);
    qsizetype end = start + 1;
    while (end < text.size() && isDigit(text[end]) == digits) {
        ++end;
    }
    return QStringView(text).sliced(start, end - start);
}

int compareNumbers(QStringView a, QStringView b) {
    while (a.size() > 1 && a.front() == u'0') {
        a = a.sliced(1);
    }
    while (b.size() > 1 && b.front() == u'0') {
        b = b.sliced(1);
    }
    // Without leading zeros the longer run is the larger number; runs of one length
    // compare digit by digit, so numbers of any length never overflow.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b);
}

int sign(qint64 value) {
    return (value > 0) - (value < 0);
}

// The user's collation without regard to case. The C locale has none of its own;
// texts then collate as in American English, the common root order of the Latin script.
QCollator caseBlindCollator() {
    const QLocale locale;
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// What a file is sorted by, worked out once per file: a text, or for sizes and dates a number.
struct SortKey {
    QString text;
    qint64 number = 0;
};

bool sortsByNumber(AddFilesOrder order) {
    return order == AddFilesOrder::FileSize || order == AddFilesOrder::FileDate;
}

SortKey sortKey(const QString& fullName, AddFilesOrder order) {
    const QFileInfo file(fullName);
    switch (order) {
    case AddFilesOrder::Filename: return {file.fileName()};
    case AddFilesOrder::Folder: return {fullName};
    case AddFilesOrder::FileSize: return {{}, file.exists() ? file.size() : qint64(-1)};
    case AddFilesOrder::FileDate:
        return {{}, file.exists() ? file.lastModified().toMSecsSinceEpoch() : std::numeric_limits<qint64>::min()};
    case AddFilesOrder::FileType: return {file.suffix()};
    }
    return {fullName};
}

}  // namespace

int CompareFileNamesNaturally(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView left = runAt(a, i);
        const QStringView right = runAt(b, j);
        const bool leftDigits = isDigit(left.front());
        if (leftDigits != isDigit(right.front())) {
            return leftDigits ? -1 : 1;
        }
        const int compared = leftDigits ? compareNumbers(left, right) : left.compare(right, Qt::CaseInsensitive);
        if (compared != 0) {
            return sign(compared);
        }
        i += left.size();
        j += right.size();
    }
    // One name is the beginning of the other: the shorter comes first.
    return sign(qint64(a.size() - i) - qint64(b.size() - j));
}

void SortFoundFiles(QStringList& fullNames, AddFilesOrder order, bool ascending) {
    struct Entry {
        SortKey key;
        QString fullName;
    };
    std::vector<Entry> entries;
    entries.reserve(fullNames.size());
    for (const QString& fullName : fullNames) {
        entries.push_back({sortKey(fullName, order), fullName});
    }
    const QCollator collator = caseBlindCollator();
    const auto compare = [&](const SortKey& a, const SortKey& b) {
        if (sortsByNumber(order)) {
            return (a.number > b.number) - (a.number < b.number);
        }
        return order == AddFilesOrder::Filename ? CompareFileNamesNaturally(a.text, b.text)
                                                : sign(collator.compare(a.text, b.text));
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const int compared = compare(a.key, b.key);
        return ascending ? compared < 0 : compared > 0;
    });
    fullNames.clear();
    for (Entry& entry : entries) {
        fullNames.append(std::move(entry.fullName));
    }
}

AddFilesSearch::AddFilesSearch(QString folder, bool subFolders, QString formatList)
    : folder_(std::move(folder)), subFolders_(subFolders), formatList_(std::move(formatList)) {}

void AddFilesSearch::run(const Progress& progress) {
    found_.clear();
    unreadable_.clear();
    stopRequested_ = false;
    TDiskScan scanner;
    scanner.SetStartDirectory(folder_);
    scanner.SetFileMask(QStringLiteral("*.*"));
    scanner.RecurseDirectories = subFolders_;
    scanner.IncludeHiddenFiles = true;
    scanner.IncludeSystemFiles = true;
    // The scanner announces the folders it enters only when it recurses.
    if (!subFolders_) {
        noteFolder(scanner.StartDirectory());
    }
    scanner.OnDirFound = [this](TDiskScan&, const QString& folder) { noteFolder(folder); };
    scanner.OnFileFound = [&](TDiskScan& sender, const QString& fullName) {
        if (ExtensionInList(fullName, formatList_)) {
            found_.append(fullName);
        }
        if (progress && !progress(fullName, int(found_.size()))) {
            stopRequested_ = true;
        }
        if (stopRequested_) {
            sender.Stop();
        }
    };
    scanner.Scan();
}

void AddFilesSearch::noteFolder(const QString& folder) {
    if (!FoundFileReader(IncludeSlash(folder)).isOpen()) {
        unreadable_.append(folder);
    }
}

}  // namespace orvia
