#pragma once

#include "saver/config/dialogs/SettingsDialog.h"
#include "saver/settings/FormatSettings.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace orvia {

class ThumbnailSample;
struct TSettings;

// What Advanced Options asks of the configuration window.
struct AdvancedOptionsActions {
    // Whether "Display toolbar above the screen saver" is ticked now.
    std::function<bool()> toolbarChosen;
    // The format lists rebuilt with the system's multimedia formats, from `current`.
    std::function<FormatSettings(const FormatSettings& current)> expandFormats;
    // Empties the thumbnail and image-dimension caches; false when something failed.
    std::function<bool()> clearCaches;
    // The data-folder dialog starting at `current`; nothing when cancelled.
    std::function<std::optional<QString>(const QString& current)> chooseDataFolder;
    // After OK stored the options: the window shows its description panel again and
    // saves every setting.
    std::function<void()> saveAll;
};

// "Advanced Options": thumbnail sizes, the file types, the mouse and cache options and
// the settings folder.
class TdlgOptions : public SettingsDialog {
    Q_OBJECT
public:
    // Shows `settings`, which OK changes and saves.
    TdlgOptions(TSettings& settings, const QString& programFolder, AdvancedOptionsActions actions,
                QWidget* parent = nullptr);

    // The note about the sensitivity and the toolbar is given once per run; tests start
    // afresh with this.
    static void forgetToolbarNote();

    QTabWidget& pages() { return *pgcOptions_; }
    QSlider& thumbnailWidth() { return *trkWidth_; }
    QSlider& thumbnailHeight() { return *trkHeight_; }
    ThumbnailSample& sample() { return *sample_; }
    QPushButton& defaultButton() { return *btnDefault_; }
    QSpinBox& largeWidth() { return *spnLargeWidth_; }
    QSpinBox& largeHeight() { return *spnLargeHeight_; }
    QCheckBox& showExtensions() { return *chkShowExt_; }
    QCheckBox& showHidden() { return *chkShowHidden_; }
    QLineEdit& formatEdit(int kind) { return *edtFormats_[kind]; }
    QPushButton& expandButton() { return *btnExpand_; }
    QCheckBox& mouseWheel() { return *chkWheel_; }
    QCheckBox& onlyEsc() { return *chkOnlyEsc_; }
    QSlider& sensitivity() { return *trkSensitivity_; }
    QComboBox& diskCache() { return *cmbCache_; }
    QPushButton& clearCacheButton() { return *btnClearCache_; }
    QLineEdit& dataFolder() { return *edtDataPath_; }
    QPushButton& specifyButton() { return *btnSpecify_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int kFormatKinds = 5;

    QWidget* makeThumbnailsPage();
    QWidget* makeFileTypesPage();
    QWidget* makeAdvancedPage();
    void showSettings();
    void showFormats();
    void showThumbnailSize();
    void enableSensitivity();
    void trkSensitivityChange();
    void btnClearCacheClick();
    void btnSpecifyClick();

    TSettings& settings_;
    AdvancedOptionsActions actions_;
    FormatSettings formats_;
    bool shown_ = false;
    QTabWidget* pgcOptions_ = nullptr;
    QSlider* trkWidth_ = nullptr;
    QSlider* trkHeight_ = nullptr;
    ThumbnailSample* sample_ = nullptr;
    QPushButton* btnDefault_ = nullptr;
    QSpinBox* spnLargeWidth_ = nullptr;
    QSpinBox* spnLargeHeight_ = nullptr;
    int shownLargeWidth_ = 0;
    int shownLargeHeight_ = 0;
    QCheckBox* chkShowExt_ = nullptr;
    QCheckBox* chkShowHidden_ = nullptr;
    QLineEdit* edtFormats_[kFormatKinds] = {};
    QPushButton* btnExpand_ = nullptr;
    QCheckBox* chkWheel_ = nullptr;
    QCheckBox* chkOnlyEsc_ = nullptr;
    QList<QWidget*> sensitivityControls_;
    QSlider* trkSensitivity_ = nullptr;
    QComboBox* cmbCache_ = nullptr;
    QPushButton* btnClearCache_ = nullptr;
    QLineEdit* edtDataPath_ = nullptr;
    QPushButton* btnSpecify_ = nullptr;
};

}  // namespace orvia
