#pragma once

#include "saver/config/dialogs/SettingsDialog.h"

class QSpinBox;

namespace orvia {

class TexturePattern;
struct TSettings;

// "Photo Pile Settings": the size, rotation and black-and-white share of the piled
// photos, how many make a pile, and the background texture.
class TdlgPileOfPix : public SettingsDialog {
    Q_OBJECT
public:
    // Shows `settings`, which OK changes.
    TdlgPileOfPix(TSettings& settings, const QString& programFolder, PictureOpener openPicture,
                  QWidget* parent = nullptr);

    QSpinBox& imageSize() { return *spnSize_; }
    QSpinBox& maxRotate() { return *spnRotate_; }
    QSpinBox& blackAndWhite() { return *spnBAndW_; }
    QSpinBox& maximumPhotos() { return *spnMaximum_; }
    TexturePattern& texture() { return *texture_; }

    void accept() override;

private:
    TSettings& settings_;
    QSpinBox* spnSize_ = nullptr;
    QSpinBox* spnRotate_ = nullptr;
    QSpinBox* spnBAndW_ = nullptr;
    QSpinBox* spnMaximum_ = nullptr;
    TexturePattern* texture_ = nullptr;
};

}  // namespace orvia
