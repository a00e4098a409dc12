#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {

struct FormatSettings;

// The kinds of files the add-files wizard looks for, as its "File Types" page ticks them.
struct AddFilesKinds {
    bool images = true;
    bool videos = true;
    bool sounds = false;
    bool text = false;
    bool other = false;
    bool custom = false;
    QString customList;  // used as typed: only an extension list ("*.abc;") matches anything
};

// The extension list the wizard matches found files against: the lists of the ticked
// kinds images, sounds, videos, text and other (the common-Windows list), then the
// custom text. Empty when nothing is to be looked for.
QString JoinFormatList(const FormatSettings& formats, const AddFilesKinds& kinds);

// The orders of the wizard's "Sorting" page, in the order it offers them.
enum class AddFilesOrder { Filename, Folder, FileSize, FileDate, FileType };

// File names (without folder) in natural order: runs of digits compare by their value,
// leading zeros ignored ("img2" before "img10", "img02" equal to "img2"), other runs as
// text without regard to case, and where a run of digits meets a run of other characters
// the digits come first. Below 0 when `a` comes first, 0 when neither does.
int CompareFileNamesNaturally(const QString& a, const QString& b);

// Puts full file names into `order`, reversed unless `ascending`. Files that compare
// equal keep the order they came in. A file that cannot be found counts as size -1 and
// as the earliest date.
void SortFoundFiles(QStringList& fullNames, AddFilesOrder order, bool ascending);

// Searches a folder, with or without its sub-folders, for the files whose names match
// an extension list, reporting each file of the folders as it goes so that a window can
// show progress and ask the search to stop. Hidden and system files are included;
// folders whose names begin with a dot are not entered. Runs on the main thread.
class AddFilesSearch {
public:
    // Told every file met (matching or not) with the number of matching files so far;
    // false asks the search to stop.
    using Progress = std::function<bool(const QString& fullName, int found)>;

    // `formatList` as JoinFormatList makes it.
    AddFilesSearch(QString folder, bool subFolders, QString formatList);

    // Runs the search to its end or until asked to stop. The files found until a stop
    // are kept.
    void run(const Progress& progress);
    // Asks a running search to stop; the next search starts afresh.
    void requestStop() { stopRequested_ = true; }

    // Full names of the matching files, in the order the search met them.
    const QStringList& foundFiles() const { return found_; }
    // The folders whose files could not be read, the chosen folder included.
    const QStringList& unreadableFolders() const { return unreadable_; }

private:
    void noteFolder(const QString& folder);

    QString folder_;
    bool subFolders_;
    QString formatList_;
    bool stopRequested_ = false;
    QStringList found_;
    QStringList unreadable_;
};

}  // namespace orvia
