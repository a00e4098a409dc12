#include "saver/library/FavoritesEditor.h"

#include "common/FileRoutines.h"
#include "common/PathRoutines.h"
#include "platform/DialogService.h"
#include "saver/library/FavoritesListFile.h"
#include "saver/library/FavoritesTable.h"
#include "saver/library/LibraryLog.h"
#include "saver/settings/TSettings.h"

namespace orvia {

namespace {

constexpr int kAppend = -1;
const QString kNothingSelected = QStringLiteral("You have not selected any files!");

bool loadFailureIsReported(const QString& fileName, const FavoritesEnvironment& environment) {
    return fileName != environment.defaultListFile && environment.isInteractive && environment.isInteractive();
}

void deleteListAfterAsking(const QString& fileName) {
    const MessageAnswer answer =
        ShowMessage(MessageIcon::Confirmation,
                    QStringLiteral("There are no bookmarks to be saved!  Do you want to delete the bookmark file, ") +
                        fileName + u'?',
                    MessageButtons::YesNo);
    if (answer == MessageAnswer::Yes && !DeleteFileIfExists(fileName)) {
        qCWarning(lcFavorites) << "cannot delete" << fileName;
    }
}

}  // namespace

FavoritesEditor::FavoritesEditor(FavoritesTable& table, const TSettings& settings, FavoritesEnvironment environment,
                                 std::function<void(bool changed)> setChanged)
    : table_(table), settings_(settings), environment_(std::move(environment)), setChanged_(std::move(setChanged)) {}

bool FavoritesEditor::LoadFavorites(const QString& fileName, bool merge) {
    if (!merge) {
        table_.clear();
    }
    // Each entry goes to the table as it is read: a list of a million lines is never held
    // twice, once as text and once as rows.
    const bool read =
        FavoritesListFile::forEachEntry(fileName, [this](const QString& entry) { table_.add(entry, kAppend); });
    if (!read) {
        if (loadFailureIsReported(fileName, environment_)) {
            ShowMessage(MessageIcon::Warning, QStringLiteral("An error was encoutered loading the file, ") + fileName +
                                                  QStringLiteral(".  Please ensure that it is still available!"));
        }
        return false;
    }
    setChanged_(false);
    return true;
}

bool FavoritesEditor::SaveFavorites(const QString& fileName) {
    QStringList lines;
    for (const FavoriteRow& row : table_.entries()) {
        lines << entryName(row.folder, row.fileName);
    }
    if (lines.isEmpty()) {
        if (FileExistsSafe(fileName)) {
            deleteListAfterAsking(fileName);
        } else {
            ShowMessage(MessageIcon::Information, QStringLiteral("There are no bookmarks to be saved!"));
        }
        setChanged_(false);
        return true;
    }
    if (!FavoritesListFile::write(fileName, lines)) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("Error encoutnered saving the file ") + fileName);
        return false;
    }
    setChanged_(false);
    return true;
}

bool FavoritesEditor::AddFileToFavorites(const QString& fullName, int beforeKey, bool ask) {
    const qsizetype nameStart = fullName.lastIndexOf(u'/') + 1;
    const QString folder = ExcludeSlash(fullName.left(nameStart));
    const QString fileName = fullName.mid(nameStart);
    if (table_.contains(folder, fileName)) {
        alertBeep();
        return true;
    }
    if (!environment_.isSupported(fullName)) {
        if (!ask) {
            return true;
        }
        const MessageAnswer answer =
            ShowMessage(MessageIcon::Warning,
                        QStringLiteral("The file, ") + fullName +
                            QStringLiteral(", is not a supported format.  Are you sure you want to add it?"),
                        MessageButtons::YesNoCancel);
        if (answer != MessageAnswer::Yes) {
            return answer == MessageAnswer::No;
        }
    }
    if (!table_.add(fullName, beforeKey)) {
        qCWarning(lcFavorites) << "cannot add" << fullName;
        return false;
    }
    setChanged_(true);
    return true;
}

void FavoritesEditor::AddSelectionToFavorites(const QStringList& fullNames, bool ask) {
    if (fullNames.isEmpty()) {
        alertBeep();
        ShowMessage(MessageIcon::Warning, kNothingSelected);
        return;
    }
    for (const QString& fullName : fullNames) {
        if (!AddFileToFavorites(fullName, kAppend, ask)) {
            break;
        }
    }
    completionBeep();
}

void FavoritesEditor::RemoveFavorites(const QList<int>& keys) {
    for (const int key : keys) {
        if (!table_.remove(key)) {
            qCWarning(lcFavorites) << "cannot remove the row with key" << key;
            break;
        }
        setChanged_(true);
    }
    completionBeep();
}

bool FavoritesEditor::ClearAllFavorites() {
    constexpr int kRowsClearedWithoutAsking = 30;
    if (table_.entries().size() > kRowsClearedWithoutAsking &&
        ShowMessage(MessageIcon::Confirmation,
                    QStringLiteral("Are you sure you want to clear all the items in your Favorites List?"),
                    MessageButtons::OKCancel) != MessageAnswer::OK) {
        return false;
    }
    setChanged_(true);
    table_.clear();
    return true;
}

bool FavoritesEditor::MoveFavorite(bool up) {
    const int index = table_.currentIndex();
    if (index < 0) {
        ShowMessage(MessageIcon::Warning, kNothingSelected);
        return false;
    }
    const QList<FavoriteRow> rows = table_.entries();
    const int neighbour = up ? index - 1 : index + 1;
    if (neighbour < 0 || neighbour >= rows.size() ||
        (rows[index].fileName == rows[neighbour].fileName && rows[index].folder == rows[neighbour].folder)) {
        alertBeep();
        return false;
    }
    if (!table_.swapFiles(index, neighbour)) {
        ShowMessage(MessageIcon::Warning, QStringLiteral("An error was encountered moving your Bookmark!"));
        return false;
    }
    setChanged_(true);
    return true;
}

void FavoritesEditor::RemoveMissingFavorites() {
    const auto isRemovable = environment_.isRemovable ? environment_.isRemovable : IsRemovableDrive;
    for (const FavoriteRow& row : table_.entries()) {
        const QString fullName = entryName(row.folder, row.fileName);
        if (!FileExistsSafe(fullName) && !isRemovable(fullName) && table_.remove(row.key)) {
            setChanged_(true);
        }
    }
}

void FavoritesEditor::alertBeep() {
    if (settings_.BeepOnTask) {
        Beep();
    }
}

void FavoritesEditor::completionBeep() {
    Beep();
}

QString FavoritesEditor::entryName(const QString& folder, const QString& fileName) const {
    return IncludeSlash(environment_.fixPath ? environment_.fixPath(folder) : folder) + fileName;
}

}  // namespace orvia
