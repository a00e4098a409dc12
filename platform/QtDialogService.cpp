#include "platform/QtDialogService.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QScreen>

namespace orvia {

namespace {

DialogService* overriddenService = nullptr;
QString applicationTitle;

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Confirmation: return QMessageBox::Question;
    case MessageIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OK: return QMessageBox::Ok;
    case MessageButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageAnswer answerOf(int button) {
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::OK;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: return MessageAnswer::Cancel;
    }
}

QWidget* ownerOrActive(QWidget* owner) {
    return owner ? owner : QApplication::activeWindow();
}

// Centres a dialog on the monitor of its owner (or of the primary screen).
void centreOnOwnerScreen(QWidget& dialog, QWidget* owner) {
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    dialog.adjustSize();
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
}

}  // namespace

DialogService& DialogService::current() {
    static QtDialogService qtDialogs;
    return overriddenService ? *overriddenService : qtDialogs;
}

DialogService::Override::Override(DialogService& service) : previous_(overriddenService) {
    overriddenService = &service;
}

DialogService::Override::~Override() {
    overriddenService = previous_;
}

void SetApplicationTitle(const QString& title) {
    applicationTitle = title;
}

MessageAnswer ShowMessage(MessageIcon icon, const QString& text, MessageButtons buttons, QWidget* owner) {
    const QString caption = applicationTitle.isEmpty() ? QApplication::applicationName() : applicationTitle;
    return DialogService::current().message(owner, icon, text, buttons, caption);
}

void Beep() {
    DialogService::current().beep();
}

MessageAnswer QtDialogService::message(QWidget* owner, MessageIcon icon, const QString& text, MessageButtons buttons,
                                       const QString& caption) {
    QMessageBox box(boxIcon(icon), caption, text, boxButtons(buttons), ownerOrActive(owner));
    return answerOf(box.exec());
}

void QtDialogService::beep() {
    QApplication::beep();
}

std::optional<QString> QtDialogService::openFile(QWidget* owner, const FileDialogRequest& request) {
    const QString start =
        request.fileName.isEmpty() ? request.folder : QFileInfo(request.folder, request.fileName).filePath();
    const QString chosen = QFileDialog::getOpenFileName(ownerOrActive(owner), request.title, start, request.filter);
    return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
}

std::optional<QStringList> QtDialogService::openFiles(QWidget* owner, const FileDialogRequest& request) {
    const QStringList chosen =
        QFileDialog::getOpenFileNames(ownerOrActive(owner), request.title, request.folder, request.filter);
    return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
}

std::optional<QString> QtDialogService::saveFile(QWidget* owner, const FileDialogRequest& request) {
    QFileDialog dialog(ownerOrActive(owner), request.title, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogService::chooseFolder(QWidget* owner, const FolderDialogRequest& request) {
    QWidget* parent = ownerOrActive(owner);
    QFileDialog dialog(parent, request.title, request.folder.isEmpty() ? request.root : request.folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, !request.showFiles);
    dialog.setOption(QFileDialog::ReadOnly, !request.newFolderButton);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Other windows of the program stay disabled while the dialog is up.
    dialog.setWindowModality(Qt::ApplicationModal);
    centreOnOwnerScreen(dialog, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QColor> QtDialogService::chooseColor(QWidget* owner, const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, ownerOrActive(owner));
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
}

std::optional<QFont> QtDialogService::chooseFont(QWidget* owner, const QFont& initial) {
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, initial, ownerOrActive(owner));
    return accepted ? std::optional(chosen) : std::nullopt;
}

}  // namespace orvia
