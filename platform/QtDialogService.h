#pragma once

#include "platform/DialogService.h"

namespace orvia {

// The dialogs a person answers: QMessageBox, QFileDialog, QColorDialog, QFontDialog.
class QtDialogService final : public DialogService {
public:
    MessageAnswer message(QWidget* owner, MessageIcon icon, const QString& text, MessageButtons buttons,
                          const QString& caption) override;
    void beep() override;
    std::optional<QString> openFile(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QStringList> openFiles(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(QWidget* owner, const FolderDialogRequest& request) override;
    std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) override;
};

}  // namespace orvia
