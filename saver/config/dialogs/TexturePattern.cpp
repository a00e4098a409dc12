#include "saver/config/dialogs/TexturePattern.h"

#include "common/FileRoutines.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia {

namespace {

const QString kTextureHint = QStringLiteral(
    "By default the background color you have specified for the screen saver is used as the background.  This option "
    "allows you to specify a texture file to use which will be tiled onto the background");

}  // namespace

TexturePattern::TexturePattern(const QString& boxCaption, const QString& fileCaption, QString suggestedFile,
                               PictureOpener openPicture, QObject* parent)
    : QObject(parent), suggestedFile_(std::move(suggestedFile)), openPicture_(std::move(openPicture)) {
    chkUse_ = new QCheckBox(boxCaption);
    chkUse_->setObjectName(QStringLiteral("chkTexture"));
    edtFile_ = new QLineEdit;
    edtFile_->setObjectName(QStringLiteral("edtTexture"));
    edtFile_->setReadOnly(true);
    edtFile_->setMinimumWidth(260);
    lblFile_ = new QLabel(fileCaption);
    lblFile_->setBuddy(edtFile_);
    btnBrowse_ = new QPushButton(QStringLiteral("&Browse..."));
    btnBrowse_->setObjectName(QStringLiteral("btnTexture"));
    for (QWidget* control :
         {static_cast<QWidget*>(chkUse_), static_cast<QWidget*>(edtFile_), static_cast<QWidget*>(btnBrowse_)}) {
        control->setToolTip(kTextureHint);
    }
    connect(edtFile_, &QLineEdit::textChanged, chkUse_,
            [this](const QString& file) { chkUse_->setChecked(!file.isEmpty()); });
    connect(btnBrowse_, &QPushButton::clicked, this, &TexturePattern::btnBrowseClick);
}

void TexturePattern::addTo(QGridLayout& grid, int row) {
    grid.addWidget(chkUse_, row, 0, 1, 3);
    grid.addWidget(lblFile_, row + 1, 0);
    grid.addWidget(edtFile_, row + 1, 1);
    grid.addWidget(btnBrowse_, row + 1, 2);
}

void TexturePattern::show(const QString& setting) {
    if (!setting.isEmpty()) {
        edtFile_->setText(setting);
        chkUse_->setChecked(true);
        return;
    }
    edtFile_->setText(FileExistsSafe(suggestedFile_) ? suggestedFile_ : QString());
    chkUse_->setChecked(false);
}

QString TexturePattern::setting() const {
    return chkUse_->isChecked() ? edtFile_->text() : QString();
}

void TexturePattern::btnBrowseClick() {
    if (const std::optional<QString> chosen = openPicture_(QStringLiteral("Select Texture File"))) {
        edtFile_->setText(*chosen);
    }
}

}  // namespace orvia
