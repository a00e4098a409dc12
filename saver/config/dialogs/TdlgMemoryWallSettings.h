#pragma once

#include "saver/config/dialogs/SettingsDialog.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;

namespace orvia {

class TexturePattern;
struct TSettings;

// The name a frame file is listed under: the file name without extension up to the
// first "-" ("Oak Frame - 25.jpg" is "Oak Frame").
QString FrameDisplayName(const QString& frameFile);

// "Memory Wall Effect Settings": which frames hang on the wall, the size and the
// black-and-white share of the photos, the pan speed and the wallpaper texture.
class TdlgMemoryWallSettings : public SettingsDialog {
    Q_OBJECT
public:
    // Lists every frame of the program folder's "Frames" folder, ticking those in
    // `frames` (the user's frame list, file names without folder); OK changes
    // `settings` and frames().
    TdlgMemoryWallSettings(TSettings& settings, QStringList frames, const QString& programFolder,
                           PictureOpener openPicture, QWidget* parent = nullptr);

    // The frame list: as given, or after OK the ticked frames in list order.
    const QStringList& frames() const { return frames_; }

    QListWidget& frameList() { return *lstFrames_; }
    QLabel& framePreview() { return *imgPreview_; }
    QSpinBox& imageSize() { return *spnSize_; }
    QSpinBox& blackAndWhite() { return *spnBAndW_; }
    QComboBox& panSpeed() { return *cmbSpeed_; }
    TexturePattern& texture() { return *texture_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listFrames();
    void showFrame(int row);
    QStringList tickedFrames() const;

    TSettings& settings_;
    QStringList frames_;
    QString framesFolder_;
    QListWidget* lstFrames_ = nullptr;
    QLabel* imgPreview_ = nullptr;
    QSpinBox* spnSize_ = nullptr;
    QSpinBox* spnBAndW_ = nullptr;
    QComboBox* cmbSpeed_ = nullptr;
    TexturePattern* texture_ = nullptr;
    bool shown_ = false;
};

}  // namespace orvia
