#include "platform/XdgUrlOpener.h"

#include <QProcess>
#include <QStandardPaths>

namespace orvia {

namespace {

UrlOpener* overriddenOpener = nullptr;

}  // namespace

UrlOpener& UrlOpener::current() {
    static XdgUrlOpener desktopOpener;
    return overriddenOpener ? *overriddenOpener : desktopOpener;
}

UrlOpener::Override::Override(UrlOpener& opener) : previous_(overriddenOpener) {
    overriddenOpener = &opener;
}

UrlOpener::Override::~Override() {
    overriddenOpener = previous_;
}

QString XdgUrlOpener::open(const QUrl& url) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        return QStringLiteral("xdg-open is not installed");
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments({QString::fromLatin1(url.toEncoded())});
    return process.startDetached() ? QString() : process.errorString();
}

}  // namespace orvia
