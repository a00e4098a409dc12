#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>
#include <functional>
#include <optional>

class QPushButton;

namespace orvia {

// Asks the user for a picture file with the configuration window's shared picture-open
// dialog; nothing when the user cancelled. `title` is the dialog's caption.
using PictureOpener = std::function<std::optional<QString>(const QString& title)>;

// What every settings dialog of the configuration window has in common: the small
// Tahoma type, a fixed size, OK as the default button and Cancel on Esc, and the
// first show centred on the window that opened it (on the screen without one).
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // `helpTopic` empty: no Help button.
    SettingsDialog(const QString& caption, const QString& programFolder, const QString& helpTopic, QWidget* parent);

    QPushButton& okButton();
    QPushButton& cancelButton();

protected:
    // The OK, Cancel and Help row for the bottom of the dialog; OK runs accept().
    QDialogButtonBox* buttonRow() { return buttons_; }
    const QString& programFolder() const { return programFolder_; }
    void showEvent(QShowEvent* event) override;

private:
    void centre();

    QString programFolder_;
    QString helpTopic_;
    QDialogButtonBox* buttons_ = nullptr;
    bool placed_ = false;
};

}  // namespace orvia
