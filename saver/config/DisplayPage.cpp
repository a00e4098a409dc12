#include "saver/config/DisplayPage.h"

#include "saver/config/TKHeaderPanel2.h"
#include "saver/config/SettingBindings.h"
#include "saver/config/TfrmMain.h"
#include "saver/config/dialogs/TdlgSlideshowOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

struct ModeText {
    const char* caption;
    const char* description;
    const char* picture;
    const char* objectName;
};

constexpr ModeText kModes[DisplayPage::kModeCount] = {
    {"Full Screen Display",
     "A single photo or video is displayed full screen at a time using the specified "
     "transition effects",
     "modenorm.jpg", "chkModeNormal"},
    {"Multiple Photo Display", "A grid of photos is shown (videos and other files are skipped)", "modems.jpg",
     "chkModeMultishow"},
    {"Photo Pile Effect", "Photos are piled upon each other in turn", "modepop.jpg", "chkModePile"},
    {"Memory Wall Effect",
     "Your pictures are displayed as framed photographs on a wall with slow panning from one "
     "to the next",
     "modewall.jpg", "chkModeWall"},
};

constexpr QSize kPictureSize{120, 90};

QGroupBox* MakeAboutGroup(QLabel*& version) {
    auto* about = new QGroupBox(QStringLiteral("About Orvia"));
    auto* layout = new QVBoxLayout(about);
    auto* name = new QLabel(QStringLiteral("Orvia!"));
    name->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    layout->addWidget(name);
    layout->addWidget(new QLabel(QStringLiteral("Multimedia Screen Saver")));
    version = new QLabel;
    version->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(version);
    return about;
}

// "Settings..." of the full screen display opens the transition settings of the
// configuration window's settings record.
void wireSlideshowOptions(QPushButton& button) {
    button.setObjectName(QStringLiteral("btnSSOptions"));
    button.setToolTip(QStringLiteral("Chooses the transition effects between photos and their speed"));
    QObject::connect(&button, &QPushButton::clicked, &button, [&button] {
        if (auto* main = qobject_cast<TfrmMain*>(button.window())) {
            TdlgSlideshowOptions::Execute(main->settings(), main->programFolder(), main);
        }
    });
}

}  // namespace

DisplayPage::DisplayPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TKHeaderPanel2(QStringLiteral("  Screen Saver Display")));
    auto* modes = new QGroupBox(QStringLiteral("Display one of the following modes (at random):"));
    auto* grid = new QGridLayout(modes);
    for (int mode = 0; mode < kModeCount; ++mode) {
        const ModeText& text = kModes[mode];
        pictures_[mode] = new QLabel;
        pictures_[mode]->setFixedSize(kPictureSize);
        pictures_[mode]->setObjectName(QString::fromLatin1(text.picture));
        pictures_[mode]->setFrameShape(QFrame::StyledPanel);
        modeBoxes_[mode] = new QCheckBox(QString::fromLatin1(text.caption));
        modeBoxes_[mode]->setObjectName(QString::fromLatin1(text.objectName));
        modeBoxes_[mode]->setStyleSheet(QStringLiteral("font-weight: bold;"));
        connect(modeBoxes_[mode], &QCheckBox::toggled, this, &DisplayPage::rdbSlideshowModeClick);
        auto* description = new QLabel(QString::fromLatin1(text.description));
        description->setWordWrap(true);
        settingsButtons_[mode] = new QPushButton(QStringLiteral("Settings..."));
        settingsButtons_[mode]->setToolTip(QStringLiteral("Sets how this display mode shows your files"));
        auto* texts = new QVBoxLayout;
        texts->addWidget(modeBoxes_[mode]);
        texts->addWidget(description);
        texts->addStretch();
        grid->addWidget(pictures_[mode], mode, 0);
        grid->addLayout(texts, mode, 1);
        grid->addWidget(settingsButtons_[mode], mode, 2, Qt::AlignVCenter);
    }
    grid->setColumnStretch(1, 1);
    wireSlideshowOptions(*settingsButtons_[0]);
    layout->addWidget(modes);
    layout->addWidget(MakeAboutGroup(lblVersion_));
    layout->addStretch();
    rdbSlideshowModeClick();
}

void DisplayPage::bindTo(SettingBindings& bindings, QString& slideshowMode) {
    bindings.bind([this, &slideshowMode] { tickModes(slideshowMode); },
                  [this, &slideshowMode] { slideshowMode = tickedModes(); });
}

void DisplayPage::loadPictures(const QString& programFolder) {
    if (picturesLoaded_) {
        return;
    }
    picturesLoaded_ = true;
    for (int mode = 0; mode < kModeCount; ++mode) {
        const QPixmap picture(programFolder + QString::fromLatin1(kModes[mode].picture));
        if (!picture.isNull()) {
            pictures_[mode]->setPixmap(picture.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
}

void DisplayPage::showVersion(const QString& version) {
    lblVersion_->setText(version);
}

bool DisplayPage::anyModeTicked() const {
    return tickedModes().contains(u'1');
}

void DisplayPage::rdbSlideshowModeClick() {
    for (int mode = 0; mode < kModeCount; ++mode) {
        settingsButtons_[mode]->setEnabled(modeBoxes_[mode]->isChecked());
    }
}

QString DisplayPage::tickedModes() const {
    QString modes;
    for (const QCheckBox* box : modeBoxes_) {
        modes += box->isChecked() ? u'1' : u'0';
    }
    return modes;
}

void DisplayPage::tickModes(const QString& slideshowMode) {
    // A stored text too short to name every mode counts as all of them ticked.
    const QString modes = slideshowMode.size() < kModeCount ? QStringLiteral("1111") : slideshowMode;
    for (int mode = 0; mode < kModeCount; ++mode) {
        modeBoxes_[mode]->setChecked(modes[mode] == u'1');
    }
}

}  // namespace orvia
