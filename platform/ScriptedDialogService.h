#pragma once

#include "platform/DialogService.h"

#include <QList>
#include <deque>
#include <variant>

namespace orvia {

// A dialog service for tests and for unattended runs: it records every question
// and answers from a queue. A message box with nothing queued answers with its
// first button (OK or Yes); a file, folder, colour or font dialog with nothing
// queued is cancelled.
class ScriptedDialogService final : public DialogService {
public:
    struct AskedMessage {
        MessageIcon icon;
        QString text;
        MessageButtons buttons;
        QString caption;
    };
    using DialogAnswer = std::variant<std::monostate, QString, QStringList, QColor, QFont>;

    void queueAnswer(MessageAnswer answer) { messageAnswers_.push_back(answer); }
    // Queue the result of the next file, folder, colour or font dialog; an empty
    // variant cancels it.
    void queueDialogResult(DialogAnswer result) { dialogAnswers_.push_back(std::move(result)); }

    const QList<AskedMessage>& messages() const { return messages_; }
    const QList<QString>& dialogTitles() const { return dialogTitles_; }
    int beeps() const { return beeps_; }
    void clear();

    MessageAnswer message(QWidget* owner, MessageIcon icon, const QString& text, MessageButtons buttons,
                          const QString& caption) override;
    void beep() override { ++beeps_; }
    std::optional<QString> openFile(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QStringList> openFiles(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(QWidget* owner, const FolderDialogRequest& request) override;
    std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) override;

private:
    template <typename T>
    std::optional<T> nextDialogResult(const QString& title);

    std::deque<MessageAnswer> messageAnswers_;
    std::deque<DialogAnswer> dialogAnswers_;
    QList<AskedMessage> messages_;
    QList<QString> dialogTitles_;
    int beeps_ = 0;
};

}  // namespace orvia
