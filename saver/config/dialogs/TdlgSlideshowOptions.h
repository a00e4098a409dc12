#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTimer;

namespace orvia {

class ImageView;
struct TSettings;

// "Slideshow Options": which transition effects the full screen display picks from at
// random and how long each takes, with a preview that plays the clicked effect between
// the two sample pictures of the program folder. It reads the settings when shown and
// writes them back only on OK; saving them is left to the configuration window.
class TdlgSlideshowOptions : public QDialog {
    Q_OBJECT
public:
    // `programFolder` ends with a separator; the transition icons and sample pictures
    // come from there.
    TdlgSlideshowOptions(TSettings& settings, QString programFolder, QWidget* parent = nullptr);

    // Shows the dialog modally over `parent`; true when it was closed with OK.
    static bool Execute(TSettings& settings, const QString& programFolder, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QWidget* makeListColumn();
    QWidget* makePreviewColumn();
    QWidget* makeButtonRow();
    void fillTransitionList();
    void FormShow();
    // The enable rule: everything but the box itself follows "Display transition effects".
    void chkEnabledClick();
    // Ends a running preview and leaves the view empty.
    void clearPreview();
    void setAllChecked(bool checked);
    void cbxTransitionsClick();
    void previewTimerTimer();
    void trkSpeedChange();
    void btnOKClick();
    void btnHelpClick();
    QString selectionString() const;
    // The effect position of the list's current item; -1 for a header or no item.
    int currentEffectPosition() const;

    TSettings& settings_;
    QString programFolder_;
    QCheckBox* chkEnabled_ = nullptr;
    QListWidget* cbxTransitions_ = nullptr;
    ImageView* iePreview_ = nullptr;
    QSlider* trkSpeed_ = nullptr;
    QLineEdit* edtDuration_ = nullptr;
    // Everything the enable rule switches.
    QList<QWidget*> followers_;
    QTimer* previewTimer_ = nullptr;
    // The sample the next preview run shows: 0 "trans1.jpg", 1 "trans2.jpg".
    int nextSample_ = 0;
    quint32 previewRuns_ = 0;
};

}  // namespace orvia
