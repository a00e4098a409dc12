#include "saver/config/DialogBracketService.h"

#include "saver/config/DialogState.h"

namespace orvia {

MessageAnswer DialogBracketService::message(QWidget* owner, MessageIcon icon, const QString& text,
                                            MessageButtons buttons, const QString& caption) {
    const DialogState::Scope dialog(state_);
    return inner_.message(owner, icon, text, buttons, caption);
}

std::optional<QString> DialogBracketService::openFile(QWidget* owner, const FileDialogRequest& request) {
    const DialogState::Scope dialog(state_);
    return inner_.openFile(owner, request);
}

std::optional<QStringList> DialogBracketService::openFiles(QWidget* owner, const FileDialogRequest& request) {
    const DialogState::Scope dialog(state_);
    return inner_.openFiles(owner, request);
}

std::optional<QString> DialogBracketService::saveFile(QWidget* owner, const FileDialogRequest& request) {
    const DialogState::Scope dialog(state_);
    return inner_.saveFile(owner, request);
}

std::optional<QString> DialogBracketService::chooseFolder(QWidget* owner, const FolderDialogRequest& request) {
    const DialogState::Scope dialog(state_);
    return inner_.chooseFolder(owner, request);
}

std::optional<QColor> DialogBracketService::chooseColor(QWidget* owner, const QColor& initial) {
    const DialogState::Scope dialog(state_);
    return inner_.chooseColor(owner, initial);
}

std::optional<QFont> DialogBracketService::chooseFont(QWidget* owner, const QFont& initial) {
    const DialogState::Scope dialog(state_);
    return inner_.chooseFont(owner, initial);
}

}  // namespace orvia
