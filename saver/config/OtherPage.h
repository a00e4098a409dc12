#pragma once

#include "common/ColorNames.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace orvia {

class ColorButton;
class FontButton;
class SettingBindings;
struct TSettings;

// The "Other" tab page: the slideshow, caption, photo, video, background and wallpaper
// options.
class OtherPage : public QWidget {
    Q_OBJECT
public:
    explicit OtherPage(QWidget* parent = nullptr);

    void bindTo(SettingBindings& bindings, TSettings& settings);

    // The delay as the preview slideshow changed it.
    void showDelay(int position);
    // Sets "Show Orvia icon in system tray" without applying it.
    void setTrayIconShown(bool shown);
    // True while either caption line shows the description.
    bool descriptionShown() const;
    // What the top and the bottom caption lines show now (the caption choices).
    int topCaption() const;
    int bottomCaption() const;

    QSlider& delaySlider() { return *trkDelay_; }
    QPushButton& advancedButton() { return *btnAdvanced_; }

signals:
    // The user moved "Show each photo for:".
    void delayChanged(int position);
    // Either caption line's "Display:" choice changed.
    void captionChoiceChanged();
    // The settings were applied with "Show Orvia icon in system tray" as given.
    void trayIconApplied(bool on);
    // "Change Wallpaper Now" with the style chosen on the page.
    void changeWallpaperRequested(int style);

private:
    struct CaptionLine {
        QComboBox* display = nullptr;
        FontButton* font = nullptr;
        ColorButton* colour = nullptr;
        QSpinBox* size = nullptr;
        QCheckBox* bold = nullptr;
        QList<QWidget*> styleControls;
    };

    static constexpr int kLongestTimeOutMinutes = 9999;

    QWidget* makeSlideshowGroup();
    QWidget* makeCaptionGroup();
    QWidget* makePhotoGroup();
    QWidget* makeVideoGroup();
    QWidget* makeBackgroundGroup();
    QWidget* makeWallpaperGroup();
    void addCaptionLine(QGridLayout& grid, int row, const QString& title, const QString& namePrefix, CaptionLine& line);
    // A line's font and style controls are enabled only while it shows something.
    void enableCaptionStyles();
    void showDelayText();
    void updateBackgroundPreview();
    void bindCaptionLine(SettingBindings& bindings, CaptionLine& line, int& display, QString& font, TColor& colour,
                         int& size, bool& bold);

    QSlider* trkDelay_ = nullptr;
    QLabel* lblDelay_ = nullptr;
    QCheckBox* chkRandom_ = nullptr;
    QCheckBox* chkToolbar_ = nullptr;
    QCheckBox* chkTrayIcon_ = nullptr;
    // "Start after [N] minutes of inactivity", the screen saver's time-out.
    QSpinBox* spnTimeOut_ = nullptr;
    int shownTimeOutMinutes_ = 0;
    CaptionLine top_;
    CaptionLine bottom_;
    QCheckBox* chkImageStretch_ = nullptr;
    QCheckBox* chkRotation_ = nullptr;
    QComboBox* cmbQuality_ = nullptr;
    QCheckBox* chkVideoStretch_ = nullptr;
    QCheckBox* chkSkipBigVideos_ = nullptr;
    QSpinBox* spnBigVideoSize_ = nullptr;
    QComboBox* cmbVideoSize_ = nullptr;
    ColorButton* btnBackTop_ = nullptr;
    ColorButton* btnBackBottom_ = nullptr;
    QLabel* backgroundPreview_ = nullptr;
    QCheckBox* chkRandomWallpaper_ = nullptr;
    QComboBox* cmbWallpaperStyle_ = nullptr;
    QPushButton* btnAdvanced_ = nullptr;
};

}  // namespace orvia
