/*
 * Records every question a caller asks and answers it from queues, first queued first used.
 * Message boxes take from messageAnswers_. File, folder, colour and font dialogs all share
 * dialogAnswers_, so a test must queue their results in the order the dialogs are asked.
 */
#include "platform/ScriptedDialogService.h"

namespace orvia {

// Queued answers are dropped along with the record, so nothing left from an earlier run answers a
// later question.
void ScriptedDialogService::clear() {
    messageAnswers_.clear();
    dialogAnswers_.clear();
    messages_.clear();
    dialogTitles_.clear();
    beeps_ = 0;
}

MessageAnswer ScriptedDialogService::message(QWidget*, MessageIcon icon, const QString& text, MessageButtons buttons,
                                             const QString& caption) {
    messages_.append({icon, text, buttons, caption});
    if (!messageAnswers_.empty()) {
        const MessageAnswer answer = messageAnswers_.front();
        messageAnswers_.pop_front();
        return answer;
    }
    // With nothing queued, OK and OKCancel answer OK, and any other button set answers Yes.
    const bool okFirst = buttons == MessageButtons::OK || buttons == MessageButtons::OKCancel;
    return okFirst ? MessageAnswer::OK : MessageAnswer::Yes;
}

template <typename T>
std::optional<T> ScriptedDialogService::nextDialogResult(const QString& title) {
    // The title is recorded before the queue is looked at, so cancelled dialogs appear in
    // dialogTitles() too.
    dialogTitles_.append(title);
    if (dialogAnswers_.empty()) {
        return std::nullopt;
    }
    DialogAnswer answer = std::move(dialogAnswers_.front());
    dialogAnswers_.pop_front();
    // An answer of another type, such as a QColor queued for openFile or std::monostate, still
    // uses up its entry and cancels the dialog.
    if (auto* value = std::get_if<T>(&answer)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<QString> ScriptedDialogService::openFile(QWidget*, const FileDialogRequest& request) {
    return nextDialogResult<QString>(request.title);
}

std::optional<QStringList> ScriptedDialogService::openFiles(QWidget*, const FileDialogRequest& request) {
    return nextDialogResult<QStringList>(request.title);
}

std::optional<QString> ScriptedDialogService::saveFile(QWidget*, const FileDialogRequest& request) {
    return nextDialogResult<QString>(request.title);
}

std::optional<QString> ScriptedDialogService::chooseFolder(QWidget*, const FolderDialogRequest& request) {
    return nextDialogResult<QString>(request.title);
}

std::optional<QColor> ScriptedDialogService::chooseColor(QWidget*, const QColor&) {
    return nextDialogResult<QColor>(QStringLiteral("Color"));
}

std::optional<QFont> ScriptedDialogService::chooseFont(QWidget*, const QFont&) {
    return nextDialogResult<QFont>(QStringLiteral("Font"));
}

}  // namespace orvia
