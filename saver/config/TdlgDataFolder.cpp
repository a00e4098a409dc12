#include "saver/config/TdlgDataFolder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

struct OptionControl {
    DataFolderOption option;
    const char* name;
    const char* text;
};

constexpr OptionControl kOptionControls[] = {
    {DataFolderOption::Orvia, "rbOrvia", "Orvia Data Folder"},
    {DataFolderOption::Pindle, "rbPindle", "Pindle Manager Data Folder"},
    {DataFolderOption::Kestrova, "rbKestrova", "Kestrova Data Folder"},
    {DataFolderOption::Other, "rbOther", "Other Folder:"},
};

QLabel* wrappedLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QPushButton* namedButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

TdlgDataFolder::TdlgDataFolder(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Data Folder"));
    buildControls();
    showSelection();
}

void TdlgDataFolder::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        wrappedLabel(QStringLiteral("Select the folder where Orvia should store and retrieve data (file descriptions, "
                                    "favorites lists, etc)"),
                     "lblPrompt", this));
    layout->addWidget(wrappedLabel(QStringLiteral("If you are unsure, choose the \"Orvia\" option"), "lblHint", this));

    grpOptions_ = new QButtonGroup(this);
    for (const OptionControl& control : kOptionControls) {
        auto* radio = new QRadioButton(QString::fromLatin1(control.text), this);
        radio->setObjectName(QString::fromLatin1(control.name));
        grpOptions_->addButton(radio, static_cast<int>(control.option));
        layout->addWidget(radio);
    }
    connect(grpOptions_, &QButtonGroup::idClicked, this, &TdlgDataFolder::optionClick);

    auto* otherRow = new QHBoxLayout;
    edtFolder_ = new QLineEdit(this);
    edtFolder_->setObjectName(QStringLiteral("edtFolder"));
    edtFolder_->setReadOnly(true);
    btnBrowse_ = namedButton(QStringLiteral("Browse..."), "btnBrowse", this);
    connect(btnBrowse_, &QPushButton::clicked, this, &TdlgDataFolder::btnBrowseClick);
    otherRow->addWidget(edtFolder_, 1);
    otherRow->addWidget(btnBrowse_);
    layout->addLayout(otherRow);

    auto* buttonRow = new QHBoxLayout;
    QPushButton* btnOK = namedButton(QStringLiteral("OK"), "btnOK", this);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TdlgDataFolder::btnOKClick);
    QPushButton* btnCancel = namedButton(QStringLiteral("Cancel"), "btnCancel", this);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttonRow->addStretch(1);
    buttonRow->addWidget(btnOK);
    buttonRow->addWidget(btnCancel);
    layout->addLayout(buttonRow);
}

void TdlgDataFolder::SetDirectory(const QString& folder) {
    selection_.SetDirectory(folder);
    showSelection();
}

QString TdlgDataFolder::GetDirectory() const {
    return selection_.GetDirectory();
}

std::optional<QString> TdlgDataFolder::Ask(const QString& proposed, QWidget* parent) {
    TdlgDataFolder dialog(parent);
    dialog.SetDirectory(proposed);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.GetDirectory();
}

// The other programs' folders may have appeared or gone since the dialog was made.
void TdlgDataFolder::showEvent(QShowEvent* event) {
    for (const OptionControl& control : kOptionControls) {
        grpOptions_->button(static_cast<int>(control.option))->setEnabled(selection_.IsAvailable(control.option));
    }
    QDialog::showEvent(event);
}

void TdlgDataFolder::optionClick(int option) {
    selection_.Select(static_cast<DataFolderOption>(option));
    showSelection();
}

void TdlgDataFolder::btnBrowseClick() {
    if (selection_.Browse(this)) {
        showSelection();
    }
}

void TdlgDataFolder::btnOKClick() {
    if (selection_.Confirm(this)) {
        accept();
    }
}

void TdlgDataFolder::showSelection() {
    grpOptions_->button(static_cast<int>(selection_.Selected()))->setChecked(true);
    edtFolder_->setText(selection_.OtherFolder());
    edtFolder_->setEnabled(selection_.OtherFolderEditable());
    btnBrowse_->setEnabled(selection_.OtherFolderEditable());
}

}  // namespace orvia
