#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace orvia::fuzz {

namespace {

void dropMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

[[noreturn]] void stopOnSetupError(const char* what, const QString& path) {
    std::fprintf(stderr, "fuzz target setup: %s %s\n", what, qPrintable(path));
    std::abort();
}

}  // namespace

QString InputFile::folder() {
    static const QTemporaryDir directory;
    if (!directory.isValid()) {
        stopOnSetupError("cannot make a private folder in", QDir::tempPath());
    }
    return directory.path() + u'/';
}

InputFile::InputFile(const QString& fileName) : path_(folder() + fileName) {}

const QString& InputFile::write(const uint8_t* data, size_t size) const {
    const QString next = path_ + QStringLiteral(".next");
    QFile file(next);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        stopOnSetupError("cannot write", next);
    }
    file.close();
    if (std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path_).constData()) != 0) {
        stopOnSetupError("cannot rename into place", path_);
    }
    return path_;
}

void SilenceQtMessages() {
    qInstallMessageHandler(dropMessage);
}

void EnsureGuiApplication() {
    if (QGuiApplication::instance()) {
        return;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "orvia-fuzz";
    static char* argv[] = {name, nullptr};
    static const auto application = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace orvia::fuzz
