#include "saver/startup/XScreenSaverEmbedding.h"

#include "saver/run/TdlgScreenSaver.h"
#include "saver/startup/StartupLog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

namespace orvia {

namespace {

// X11 tells no one when another program's window goes, so it is looked at this often.
constexpr int kWatchMilliseconds = 250;

}  // namespace

XScreenSaverEmbedding::XScreenSaverEmbedding(quint32 hostWindow, QObject* parent)
    : QObject(parent), hostWindowId_(hostWindow) {
    watch_.setInterval(kWatchMilliseconds);
    connect(&watch_, &QTimer::timeout, this, &XScreenSaverEmbedding::watchHost);
}

XScreenSaverEmbedding::~XScreenSaverEmbedding() = default;

bool XScreenSaverEmbedding::embed(TdlgScreenSaver& run) {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr) {
        qCWarning(lcStartup) << "no X11 display for xscreensaver's window; the run covers the desktop";
        return false;
    }
    host_ = std::make_unique<ForeignX11Window>(x11->connection(), hostWindowId_);
    if (host_->state() == ForeignX11Window::State::Gone) {
        qCWarning(lcStartup) << "xscreensaver's window" << hostWindowId_ << "is gone; the run covers the desktop";
        return false;
    }
    hostWindow_.reset(QWindow::fromWinId(hostWindowId_));
    run.EmbedIn(*hostWindow_, host_->size());
    run_ = &run;
    termination_ = std::make_unique<TerminationRequest>();
    connect(termination_.get(), &TerminationRequest::requested, this, [this] {
        qCDebug(lcStartup) << "xscreensaver ends the run";
        endRun();
    });
    watch_.start();
    return true;
}

void XScreenSaverEmbedding::watchHost() {
    if (host_->state() == ForeignX11Window::State::Gone) {
        qCDebug(lcStartup) << "xscreensaver's window is gone; the run ends";
        endRun();
    }
}

void XScreenSaverEmbedding::endRun() {
    watch_.stop();
    run_->close();
    QCoreApplication::quit();
}

}  // namespace orvia
