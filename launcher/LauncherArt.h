#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace orvia::LauncherArt {

// The splash picture the launcher shows while it closes another launcher or uninstalls.
inline constexpr QSize kSplashSize{351, 149};

// The tray glyph: a small screen showing a photo when screen saving is on, the same
// screen dark and crossed out when it is off.
QIcon TrayGlyph(bool screenSavingOn);
QPixmap Splash();
// The menu's side bar: a grey strip with "Orvia !" running upwards along it.
void DrawBar(QPainter& canvas);

}  // namespace orvia::LauncherArt
