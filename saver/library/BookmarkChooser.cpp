#include "saver/library/BookmarkChooser.h"

#include "common/FileRoutines.h"
#include "platform/DialogService.h"
#include "saver/library/FavoritesListFile.h"
#include "saver/library/FavoritesTable.h"
#include "saver/library/LibraryLog.h"

#include <QFileInfo>

namespace orvia {

namespace {

const QString kListExtension = QStringLiteral("fvt");
const QString kSaveFilter = QStringLiteral("Favorites List (*.fvt)");
const QString kOpenFilter = QStringLiteral(
    "Favorites List (*.fvt);;Bookmark File (*.bkmk *.bmk);;WinAmp PlayList ( *.m3u );;Playlist File (*.ppl)");

FavoritesEnvironment withDefaultList(FavoritesEnvironment environment, const QString& defaultListFile) {
    environment.defaultListFile = defaultListFile;
    return environment;
}

QString withListExtension(const QString& name) {
    return QFileInfo(name).suffix().isEmpty() ? name + u'.' + kListExtension : name;
}

}  // namespace

BookmarkChooser::BookmarkChooser(FavoritesTable& table, const TSettings& settings, QString dataFolder,
                                 FavoritesEnvironment environment)
    : dataFolder_(std::move(dataFolder)),
      table_(table),
      isInteractive_(environment.isInteractive),
      favorites_(table, settings, withDefaultList(std::move(environment), defaultListFile()),
                 [this](bool changed) { SetBookmarkFileChanged(changed); }) {}

QString BookmarkChooser::GetCurrentBookmarkListFilename() const {
    return selected_ < 0 ? defaultListFile() : resolved(items_[selected_]);
}

void BookmarkChooser::SetBookmarkFileChanged(bool changed) {
    changedList_ = changed ? GetCurrentBookmarkListFilename() : QString();
}

QString BookmarkChooser::itemCaption(const QString& item) const {
    if (item == kNewListPlaceholder) {
        return item;
    }
    const QString fileName = resolved(item);
    const QString caption =
        fileName == defaultListFile() ? kDefaultListCaption : QFileInfo(fileName).completeBaseName();
    const auto lines = FavoritesListFile::lineCount(fileName);
    return lines ? caption + QStringLiteral(" (%1)").arg(*lines) : caption;
}

void BookmarkChooser::AddtoBookmarkListAndPosition(QString name) {
    items_.removeAll(kNewListPlaceholder);
    items_.removeAll(name);
    items_.prepend(name);
    selected_ = 0;
}

void BookmarkChooser::SetToDefaultBookmark() {
    AddtoBookmarkListAndPosition(defaultListFile());
}

bool BookmarkChooser::PromptToSaveBookmarkFileChanges() {
    if (changedList_.isEmpty() || !isInteractive_ || !isInteractive_()) {
        return true;
    }
    return changedList_ == kNewListPlaceholder ? SaveBookmarkFileAs(changedList_) : SaveBookmarkfile(changedList_);
}

bool BookmarkChooser::SaveBookmarkfile(const QString& name) {
    if (name == kNewListPlaceholder) {
        SaveBookmarkFileAs(name);
        return false;
    }
    const QString fileName = resolved(name);
    if (!favorites_.SaveFavorites(fileName)) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("An error was encountered saving the file, ") + fileName + u'.');
        return false;
    }
    SetBookmarkFileChanged(false);
    return true;
}

bool BookmarkChooser::SaveBookmarkFileAs(const QString& name) {
    const QFileInfo suggestion(name == kNewListPlaceholder ? suggestedNewListName() : GetCurrentBookmarkListFilename());
    FileDialogRequest request;
    request.title = QStringLiteral("Please choose a filename for your Favorites List");
    request.folder = suggestion.path();
    request.fileName = suggestion.fileName();
    request.filter = kSaveFilter;
    const auto chosen = DialogService::current().saveFile(nullptr, request);
    if (!chosen) {
        return false;
    }
    const QString fileName = withListExtension(*chosen);
    if (FileExistsSafe(fileName) &&
        ShowMessage(MessageIcon::Confirmation,
                    QStringLiteral("Are you sure you want to overwrite the file, ") + fileName + u'?',
                    MessageButtons::YesNoCancel) != MessageAnswer::Yes) {
        return false;
    }
    AddtoBookmarkListAndPosition(fileName);
    return SaveBookmarkfile(fileName);
}

bool BookmarkChooser::LoadBookmarkFile(QString name) {
    AddtoBookmarkListAndPosition(name);
    return favorites_.LoadFavorites(GetCurrentBookmarkListFilename(), false);
}

bool BookmarkChooser::ChooseBookmarkFile(QString name) {
    if (name == changedList_ || name == kNewListPlaceholder) {
        return false;
    }
    if (!PromptToSaveBookmarkFileChanges()) {
        selected_ = int(items_.indexOf(changedList_));
        return false;
    }
    LoadBookmarkFile(name);
    return true;
}

bool BookmarkChooser::OpenBookmarkFile() {
    if (!PromptToSaveBookmarkFileChanges()) {
        return false;
    }
    const auto chosen = askListToOpen();
    if (!chosen) {
        return false;
    }
    LoadBookmarkFile(*chosen);
    return true;
}

bool BookmarkChooser::MergeBookmarkFile() {
    const auto chosen = askListToOpen();
    if (!chosen) {
        return false;
    }
    favorites_.LoadFavorites(*chosen, true);
    SetBookmarkFileChanged(true);
    return true;
}

bool BookmarkChooser::NewBookmarkFile() {
    if (!PromptToSaveBookmarkFileChanges()) {
        return false;
    }
    AddtoBookmarkListAndPosition(kNewListPlaceholder);
    table_.clear();
    SetBookmarkFileChanged(false);
    return true;
}

bool BookmarkChooser::DeleteCurrentBookmarkFile() {
    if (selected_ >= 0 && items_[selected_] == kNewListPlaceholder) {
        return false;
    }
    const QString fileName = GetCurrentBookmarkListFilename();
    if (selected_ >= 0) {
        items_.removeAt(selected_);
    }
    selected_ = -1;
    if (!DeleteFileIfExists(fileName)) {
        qCWarning(lcBookmarks) << "cannot delete" << fileName;
        return false;
    }
    // The deleted list's pending changes must not bring the file back.
    if (resolved(changedList_) == fileName) {
        SetBookmarkFileChanged(false);
    }
    return items_.isEmpty() ? NewBookmarkFile() : ChooseBookmarkFile(items_.front());
}

bool BookmarkChooser::LoadBookmarkHistory() {
    items_ = FavoritesListFile::read(dataFolder_ + kHistoryFileName).value_or(QStringList());
    items_.removeAll(QString());
    if (items_.isEmpty()) {
        items_ << defaultListFile();
    }
    const QString first = resolved(items_.front());
    if (FileExistsSafe(first) || first == defaultListFile()) {
        selected_ = 0;
    } else {
        selected_ = int(items_.indexOf(defaultListFile()));
    }
    return selected_ >= 0 && LoadBookmarkFile(items_[selected_]);
}

bool BookmarkChooser::SaveBookmarkHistory() const {
    return FavoritesListFile::write(dataFolder_ + kHistoryFileName, items_);
}

QString BookmarkChooser::resolved(const QString& name) const {
    return name == kDefaultListCaption ? defaultListFile() : name;
}

QString BookmarkChooser::suggestedNewListName() const {
    QString name = dataFolder_ + QStringLiteral("FavoritesList.fvt");
    for (int number = 2; FileExistsSafe(name); ++number) {
        name = dataFolder_ + QStringLiteral("FavoritesList %1.fvt").arg(number);
    }
    return name;
}

std::optional<QString> BookmarkChooser::askListToOpen() const {
    FileDialogRequest request;
    request.title = QStringLiteral("Please browse for your Favorites List");
    request.folder = dataFolder_;
    request.filter = kOpenFilter;
    return DialogService::current().openFile(nullptr, request);
}

}  // namespace orvia
