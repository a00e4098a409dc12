#include "common/HelpTopics.h"

#include "common/CommonLog.h"
#include "common/PathRoutines.h"
#include "platform/DialogService.h"
#include "platform/UrlOpener.h"

#include <QFileInfo>
#include <QUrl>

namespace orvia {

QStringList HelpTopics() {
    return {kHelpContentsTopic, kHelpMainTopic, kHelpSlideshowOptionsTopic, kHelpAdvancedOptionsTopic};
}

QString HelpFolder(const QString& programFolder) {
    return IncludeSlash(programFolder) + QStringLiteral("help/");
}

bool ShowHelpTopic(const QString& programFolder, const QString& topic, QWidget* owner) {
    const QString page = HelpFolder(programFolder) + (topic.isEmpty() ? QString(kHelpMainTopic) : topic);
    if (!QFileInfo(page).isFile()) {
        ShowMessage(
            MessageIcon::Warning,
            QStringLiteral("The help file, ") + page + QStringLiteral(", cannot be found.  Please reinstall Orvia."),
            MessageButtons::OK, owner);
        return false;
    }
    const QString failure = UrlOpener::current().open(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
    if (!failure.isEmpty()) {
        qCWarning(lcShell).noquote() << "Cannot open the help page" << page << "in the browser:" << failure;
        ShowMessage(MessageIcon::Warning, QStringLiteral("Error encountered launching your web browser"),
                    MessageButtons::OK, owner);
        return false;
    }
    qCDebug(lcShell) << "Opened the help page" << page;
    return true;
}

}  // namespace orvia
