#include "saver/startup/CommandLine.h"

namespace orvia {

namespace {

const QString kXScreenSaverWindowSwitch = QStringLiteral("-WINDOW-ID");
// xscreensaver 6 writes "-root" of its configuration as "--root".
const QStringList kXScreenSaverRunSwitches = {QStringLiteral("-ROOT"), QStringLiteral("--ROOT")};

bool hasSwitch(const QString& argument, QChar letter) {
    return argument.startsWith(QStringLiteral("/") + letter) || argument.startsWith(QStringLiteral("-") + letter) ||
           argument.startsWith(letter);
}

CommandLine& processCommandLine() {
    static CommandLine commandLine({}, {});
    return commandLine;
}

}  // namespace

CommandLine::CommandLine(const QStringList& arguments, const QString& screensaverWindow)
    : first_(arguments.value(0).toUpper()), second_(arguments.value(1).toUpper()), runMode_(RunModeOf(first_)) {
    if (runMode_ == RunMode::Preview) {
        previewWindow_ = WindowIdOf(second_);
        if (previewWindow_ == 0) {
            previewWindow_ = WindowIdOf(screensaverWindow.toUpper());
        }
    }
    if (kXScreenSaverRunSwitches.contains(first_)) {
        runWindow_ = WindowIdOf(screensaverWindow.toUpper());
    }
}

CommandLine CommandLine::FromProcess(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    return CommandLine(arguments, qEnvironmentVariable("XSCREENSAVER_WINDOW"));
}

const CommandLine& CommandLine::Process() {
    return processCommandLine();
}

void CommandLine::SetProcess(const CommandLine& commandLine) {
    processCommandLine() = commandLine;
}

bool CommandLine::isUninstall() const {
    return first_ == QStringLiteral("/UNINSTALL");
}

// The three tests run in this order and a later match wins, as the hosts expect.
RunMode CommandLine::RunModeOf(const QString& first) {
    auto mode = RunMode::ScreenSaver;
    if (hasSwitch(first, u'A')) {
        mode = RunMode::ChangePassword;
    }
    if (hasSwitch(first, u'P') || first == kXScreenSaverWindowSwitch) {
        mode = RunMode::Preview;
    }
    if (hasSwitch(first, u'C') || first.isEmpty()) {
        mode = RunMode::Configure;
    }
    return mode;
}

quint32 CommandLine::WindowIdOf(const QString& text) {
    bool ok = false;
    const quint32 id = text.startsWith(QStringLiteral("0X")) ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    return ok ? id : 0;
}

}  // namespace orvia
