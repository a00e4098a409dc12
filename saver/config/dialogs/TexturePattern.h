#pragma once

#include "saver/config/dialogs/SettingsDialog.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {

// The background texture of an effect dialog: a check box "Use texture file for ...",
// a read-only edit with the file and "Browse...". The box is ticked exactly while the
// edit names a file, so a suggested texture shown at first stays unused until chosen.
class TexturePattern : public QObject {
    Q_OBJECT
public:
    // `suggestedFile` is offered when no texture is stored and the file exists.
    TexturePattern(const QString& boxCaption, const QString& fileCaption, QString suggestedFile,
                   PictureOpener openPicture, QObject* parent);

    // Puts the controls into `grid` from `row` on (two rows).
    void addTo(QGridLayout& grid, int row);
    // Shows the stored texture `setting` (empty: none).
    void show(const QString& setting);
    // The texture to store: the edit's file while the box is ticked, else none.
    QString setting() const;

    QCheckBox& useBox() { return *chkUse_; }
    QLineEdit& fileEdit() { return *edtFile_; }
    QPushButton& browseButton() { return *btnBrowse_; }

private:
    void btnBrowseClick();

    QString suggestedFile_;
    PictureOpener openPicture_;
    QCheckBox* chkUse_ = nullptr;
    QLabel* lblFile_ = nullptr;
    QLineEdit* edtFile_ = nullptr;
    QPushButton* btnBrowse_ = nullptr;
};

}  // namespace orvia
