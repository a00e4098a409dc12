#include "common/ShellRoutines.h"

#include "common/CommonLog.h"
#include "platform/DialogService.h"
#include "platform/OrviaError.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace orvia {

namespace {

QString systemMessage(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// "https://…", "mailto:…": a scheme of two letters or more, so that "C:\…" is no address.
bool isAddress(const QString& target) {
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.\\-]+:");
    return scheme.match(target).hasMatch();
}

// An executable file that is a program, not a document that happens to carry the
// execute bit (as every file on a FAT stick does): an ELF binary or a script.
bool isProgramFile(const QFileInfo& info) {
    if (!info.isFile() || !info.isExecutable()) {
        return false;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray start = file.read(4);
    return start ==
               "\x7f"
               "ELF" ||
           start.startsWith("#!");
}

// The program `target` names, as a path or as a name found on PATH; empty for anything else.
QString programPath(const QString& target) {
    const QFileInfo info(target);
    if (isProgramFile(info)) {
        return info.absoluteFilePath();
    }
    if (info.exists() || target.contains('/')) {
        return {};
    }
    const QString found = QStandardPaths::findExecutable(target);
    return !found.isEmpty() && isProgramFile(QFileInfo(found)) ? found : QString();
}

void startProgram(const QString& program, const QStringList& arguments) {
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        throw OrviaError(QString("Cannot start %1: %2").arg(program, systemMessage(ENOENT)));
    }
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    if (!process.startDetached()) {
        throw OrviaError(QString("Cannot start %1: %2").arg(program, process.errorString()));
    }
    qCDebug(lcShell) << "Started" << executable << arguments;
}

// A file or folder target as an absolute path, so that no name is taken for an
// option of the program it is handed to.
QString existingPath(const QString& target, const QString& action) {
    const QFileInfo info(target);
    if (!info.exists()) {
        throw OrviaError(QString("Cannot %1 %2: %3").arg(action, target, systemMessage(ENOENT)));
    }
    return info.absoluteFilePath();
}

void openWithDesktop(const QString& target) {
    const bool address = isAddress(target) && !QFileInfo::exists(target);
    startProgram("xdg-open", {address ? target : existingPath(target, "open")});
}

void openTarget(const QString& target, const QString& parameters) {
    const QString program = programPath(target);
    if (program.isEmpty()) {
        openWithDesktop(target);
    } else {
        startProgram(program, QProcess::splitCommand(parameters));
    }
}

void printFile(const QString& target) {
    const QString path = existingPath(target, "print");
    if (QFileInfo(path).isDir()) {
        throw OrviaError(QString("Cannot print %1: %2").arg(target, systemMessage(EISDIR)));
    }
    startProgram("lp", {path});
}

}  // namespace

// Nothing here shows a window; the owner is taken so that every shell call reads alike.
void ShellOpen(QWidget*, const QString& file, const QString& parameters, int verbIndex) {
    // With no file the parameters name the target, as with the Windows shell.
    const QString target = file.isEmpty() ? parameters : file;
    const QString arguments = file.isEmpty() ? QString() : parameters;
    switch (verbIndex) {
    case ShellVerbOpen: openTarget(target, arguments); return;
    case ShellVerbPrint: printFile(target); return;
    case ShellVerbExplore: openWithDesktop(target); return;
    default: throw OrviaError(QString("There is no shell verb number %1").arg(verbIndex));
    }
}

bool TryShellOpen(QWidget* owner, const QString& file, const QString& parameters, int verbIndex) {
    try {
        ShellOpen(owner, file, parameters, verbIndex);
        return true;
    } catch (const OrviaError& error) {
        qCWarning(lcShell).noquote() << error.message();
        return false;
    }
}

void OpenInBrowser(QWidget* owner, const QString& target) {
    try {
        openWithDesktop(target);
    } catch (const OrviaError& error) {
        qCWarning(lcShell).noquote() << error.message();
        ShowMessage(MessageIcon::Warning, "Error encountered launching your web browser", MessageButtons::OK, owner);
    }
}

}  // namespace orvia
