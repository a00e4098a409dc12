/*
 * Base of the configuration window's settings dialogs. The constructor sets the font and builds
 * the OK, Cancel and Help row, wired to accept, reject and the help topic; a subclass puts that
 * row into its own layout. Sizing and placing wait for the first show, when the subclass's layout
 * exists, and later shows leave the dialog where it is.
 */
#include "saver/config/dialogs/SettingsDialog.h"

#include "common/HelpTopics.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace orvia {

SettingsDialog::SettingsDialog(const QString& caption, const QString& programFolder, const QString& helpTopic,
                               QWidget* parent)
    : QDialog(parent), programFolder_(programFolder), helpTopic_(helpTopic) {
    setWindowTitle(caption);
    setModal(true);
    QFont text(QStringLiteral("Tahoma"));
    text.setPixelSize(11);
    setFont(text);
    auto standard = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (!helpTopic_.isEmpty()) {
        standard |= QDialogButtonBox::Help;
    }
    buttons_ = new QDialogButtonBox(standard, this);
    buttons_->setObjectName(QStringLiteral("buttons"));
    // button(Ok) always exists because Ok is always in `standard`, so okButton's dereference
    // holds; Cancel likewise.
    okButton().setDefault(true);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons_, &QDialogButtonBox::helpRequested, this,
            [this] { ShowHelpTopic(programFolder_, helpTopic_, this); });
}

QPushButton& SettingsDialog::okButton() {
    return *buttons_->button(QDialogButtonBox::Ok);
}

QPushButton& SettingsDialog::cancelButton() {
    return *buttons_->button(QDialogButtonBox::Cancel);
}

void SettingsDialog::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        // The dialog is as big as its controls need and cannot be resized.
        if (layout()) {
            layout()->setSizeConstraint(QLayout::SetFixedSize);
        }
        // The fixed-size constraint comes first so adjustSize takes the layout's size, and centre
        // needs that final size to find the middle.
        adjustSize();
        centre();
    }
    QDialog::showEvent(event);
}

void SettingsDialog::centre() {
    // window() gives the top-level window even when the parent is a control inside it.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // The frame's size: moving a window places its frame.
    QRect frame = frameGeometry();
    // A hidden owner has no useful place, so the primary screen's available area is used; with no
    // screen at all the dialog stays where it is.
    if (owner && owner->isVisible()) {
        frame.moveCenter(owner->frameGeometry().center());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        frame.moveCenter(screen->availableGeometry().center());
    }
    move(frame.topLeft());
}

}  // namespace orvia
