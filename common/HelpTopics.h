#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The help pages: HTML files in the program folder's help/, opened in the user's browser.
// A topic is the file name of its page.
namespace orvia {

// The contents, shown by "Help" and F1 of the configuration window.
inline constexpr char kHelpContentsTopic[] = "index.html";
// The page for a request without a topic: the configuration window and its tabs.
inline constexpr char kHelpMainTopic[] = "ORVIAOrvia_Multimedia_Screen_Saver_He.htm";
// The Slideshow Options dialog (transition effects).
inline constexpr char kHelpSlideshowOptionsTopic[] = "ORVIAOther_Settings.htm";
// The Advanced Options dialog.
inline constexpr char kHelpAdvancedOptionsTopic[] = "ORVIAAdvanced_Options.htm";

// Every topic the program opens, so that a check can find the page of each.
QStringList HelpTopics();

// The folder of the help pages inside `programFolder`, with a trailing "/".
QString HelpFolder(const QString& programFolder);

// Opens the page of `topic` from the help of `programFolder` in the browser of
// UrlOpener::current(); an empty topic opens the main page. A missing page gets the
// warning that asks to reinstall, a browser that cannot be started a warning of its
// own. Answers whether the browser was started.
bool ShowHelpTopic(const QString& programFolder, const QString& topic = {}, QWidget* owner = nullptr);

}  // namespace orvia
