#include "saver/config/FileDisplayMenu.h"

#include "saver/library/TKFileDisplayController.h"
#include "saver/settings/TSettings.h"

#include <QActionGroup>

namespace orvia {

namespace {

struct DisplayChoice {
    const char* caption;
    int mode;
};

constexpr DisplayChoice kChoices[] = {
    {"Filenames", TKFileDisplayController::dmFilenames},
    {"Small Thumbs", TKFileDisplayController::dmSmallThumbs},
    {"Thumbnails", TKFileDisplayController::dmThumbnails},
    {"Large Thumbnails", TKFileDisplayController::dmLargeThumbnails},
    {"Full Details", TKFileDisplayController::dmFullDetails},
};

}  // namespace

FileDisplayMenu::FileDisplayMenu(TKFileDisplayController& controller, TSettings& settings, QWidget* parent)
    : QMenu(QStringLiteral("File Display"), parent), controller_(controller), settings_(settings) {
    auto* choices = new QActionGroup(this);
    for (const DisplayChoice& choice : kChoices) {
        QAction* action = addAction(QString::fromLatin1(choice.caption), this,
                                    [this, mode = choice.mode] { controller_.SetFileDisplayMode(mode); });
        action->setCheckable(true);
        action->setData(choice.mode);
        choices->addAction(action);
    }
    connect(this, &QMenu::aboutToShow, this, &FileDisplayMenu::showCurrentMode);
    // The mode kept is the one shown, whether this menu or a key on the list chose it.
    connect(&controller_, &TKFileDisplayController::AfterDisplayModeChange, this,
            [this](int mode) { settings_.FileDisplayMode = mode; });
}

// The mode may also change by keys on the list, so the check is set each time the menu opens.
void FileDisplayMenu::showCurrentMode() {
    for (QAction* action : actions()) {
        action->setChecked(action->data().toInt() == controller_.FileDisplayMode());
    }
}

}  // namespace orvia
