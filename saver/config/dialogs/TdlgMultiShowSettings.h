#pragma once

#include "saver/config/dialogs/SettingsDialog.h"

#include <functional>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace orvia {

class TexturePattern;
struct GridSelection;
struct TSettings;

// "Multiple Slideshow Settings": the grid of the multiple photo display, its highlight,
// shadows and background texture.
class TdlgMultiShowSettings : public SettingsDialog {
    Q_OBJECT
public:
    // Opens the grid-size picker with its top-left corner at a screen point, preset to a
    // grid (x, y, rows, columns).
    using GridPicker = std::function<GridSelection(int x, int y, int rows, int columns)>;

    // Shows `settings`, which OK changes; the suggested texture lies in the
    // program folder's "Wallpaper" folder.
    TdlgMultiShowSettings(TSettings& settings, const QString& programFolder, PictureOpener openPicture,
                          GridPicker pickGrid, QWidget* parent = nullptr);

    QSpinBox& horizontal() { return *spnHorz_; }
    QSpinBox& vertical() { return *spnVert_; }
    QPushButton& setButton() { return *btnSet_; }
    QCheckBox& highlight() { return *chkHighlight_; }
    QCheckBox& shadows() { return *chkShadow_; }
    TexturePattern& texture() { return *texture_; }

    void accept() override;

private:
    void btnSetMouseDown();

    TSettings& settings_;
    GridPicker pickGrid_;
    QSpinBox* spnHorz_ = nullptr;
    QSpinBox* spnVert_ = nullptr;
    QPushButton* btnSet_ = nullptr;
    QCheckBox* chkHighlight_ = nullptr;
    QCheckBox* chkShadow_ = nullptr;
    TexturePattern* texture_ = nullptr;
};

}  // namespace orvia
