#pragma once

#include <QMenu>

namespace orvia {

class TKFileDisplayController;
struct TSettings;

// The "Display" menu of the file list: the five ways of showing the files, "Filenames",
// "Small Thumbs", "Thumbnails", "Large Thumbnails" and "Full Details", the current one
// checked. A choice switches the display controller at once; the setting FileDisplayMode
// follows the controller's mode however it changes.
class FileDisplayMenu : public QMenu {
    Q_OBJECT
public:
    // Both must outlive the menu.
    FileDisplayMenu(TKFileDisplayController& controller, TSettings& settings, QWidget* parent = nullptr);

private:
    void showCurrentMode();

    TKFileDisplayController& controller_;
    TSettings& settings_;
};

}  // namespace orvia
