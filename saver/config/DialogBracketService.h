#pragma once

#include "platform/DialogService.h"

namespace orvia {

class DialogState;

// Puts every message box and common dialog the program opens through the dialog
// service inside the configuration window's dialog state, then hands it to the
// service that was in use before.
class DialogBracketService final : public DialogService {
public:
    // Both must outlive this service.
    DialogBracketService(DialogService& inner, DialogState& state) : inner_(inner), state_(state) {}

    MessageAnswer message(QWidget* owner, MessageIcon icon, const QString& text, MessageButtons buttons,
                          const QString& caption) override;
    void beep() override { inner_.beep(); }
    std::optional<QString> openFile(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QStringList> openFiles(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(QWidget* owner, const FolderDialogRequest& request) override;
    std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) override;

private:
    DialogService& inner_;
    DialogState& state_;
};

}  // namespace orvia
