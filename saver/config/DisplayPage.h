#pragma once

#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvia {

class SettingBindings;

// The "Display" tab page: the four display modes with their pictures, descriptions and
// "Settings..." buttons, and the "About Orvia" group.
class DisplayPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kModeCount = 4;

    explicit DisplayPage(QWidget* parent = nullptr);

    // The tick boxes edit `slideshowMode`, four characters "1" or "0".
    void bindTo(SettingBindings& bindings, QString& slideshowMode);
    // Loads the mode pictures from `programFolder` (once); a picture that cannot be
    // loaded leaves its box empty.
    void loadPictures(const QString& programFolder);
    void showVersion(const QString& version);
    bool anyModeTicked() const;

    QCheckBox& modeBox(int mode) { return *modeBoxes_[mode]; }
    QPushButton& settingsButton(int mode) { return *settingsButtons_[mode]; }

private:
    // Each mode's "Settings..." button is enabled only while its mode is ticked.
    void rdbSlideshowModeClick();
    QString tickedModes() const;
    void tickModes(const QString& slideshowMode);

    std::array<QCheckBox*, kModeCount> modeBoxes_{};
    std::array<QLabel*, kModeCount> pictures_{};
    std::array<QPushButton*, kModeCount> settingsButtons_{};
    QLabel* lblVersion_ = nullptr;
    bool picturesLoaded_ = false;
};

}  // namespace orvia
