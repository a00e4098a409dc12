#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace orvia {

enum class MessageIcon { Warning, Information, Confirmation, Error };
enum class MessageButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MessageAnswer { OK, Cancel, Yes, No };

struct FileDialogRequest {
    QString title;
    QString folder;    // initial folder; empty means the dialog's own choice
    QString fileName;  // initial file name
    QString filter;    // Qt form: "Favorites (*.fvt);;All files (*)"
    QString defaultSuffix;
};

struct FolderDialogRequest {
    QString title;
    QString root;    // where browsing starts when there is no initial folder
    QString folder;  // initial folder, selected when the dialog opens
    bool showFiles = false;
    bool newFolderButton = false;
};

// Message boxes, beeps and the common dialogs. Everything that would stop and wait
// for a person goes through the current service, so tests can answer instead.
// All calls are made on the main thread.
class DialogService {
public:
    virtual ~DialogService() = default;

    virtual MessageAnswer message(QWidget* owner, MessageIcon icon, const QString& text, MessageButtons buttons,
                                  const QString& caption) = 0;
    virtual void beep() = 0;
    virtual std::optional<QString> openFile(QWidget* owner, const FileDialogRequest& request) = 0;
    virtual std::optional<QStringList> openFiles(QWidget* owner, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(QWidget* owner, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFolder(QWidget* owner, const FolderDialogRequest& request) = 0;
    virtual std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) = 0;

    // The service in use: the Qt dialogs unless a test installed its own.
    static DialogService& current();

    // Puts `service` in place for as long as the override lives.
    class Override {
    public:
        explicit Override(DialogService& service);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        DialogService* previous_;
    };
};

// The application title, the caption of the program's message boxes; until it is set,
// the application's name. It is kept apart from Qt's application display name, which
// the window system would add to every window's caption.
void SetApplicationTitle(const QString& title);

// Shorthands for the message boxes of the program; the caption is the application title.
MessageAnswer ShowMessage(MessageIcon icon, const QString& text, MessageButtons buttons = MessageButtons::OK,
                          QWidget* owner = nullptr);
void Beep();

}  // namespace orvia
