#include "saver/startup/PreviewRunner.h"

#include "common/ProgramInfo.h"
#include "saver/startup/PreviewPainter.h"
#include "saver/startup/PreviewWindow.h"
#include "saver/startup/StartupLog.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QWindow>

namespace orvia {

namespace {

constexpr int kFrameMilliseconds = 5;

int randomBelow(int bound) {
    return QRandomGenerator::global()->bounded(bound);
}

}  // namespace

PreviewRunner::PreviewRunner(quint32 hostWindow, QObject* parent) : QObject(parent), hostWindowId_(hostWindow) {
    frameTimer_.setTimerType(Qt::PreciseTimer);
    frameTimer_.setInterval(kFrameMilliseconds);
    connect(&frameTimer_, &QTimer::timeout, this, &PreviewRunner::tick);
}

PreviewRunner::~PreviewRunner() = default;

void PreviewRunner::run() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || hostWindowId_ == 0) {
        qCWarning(lcStartup) << "no X11 display or no preview window; the preview ends";
        return;
    }
    host_ = std::make_unique<ForeignX11Window>(x11->connection(), hostWindowId_);
    frameTimer_.start();
    loop_.exec();
    frameTimer_.stop();
}

void PreviewRunner::tick() {
    const ForeignX11Window::State state = host_->state();
    if (state == ForeignX11Window::State::Gone || (painter_ && state == ForeignX11Window::State::Hidden)) {
        loop_.quit();
        return;
    }
    if (state == ForeignX11Window::State::Hidden) {
        return;
    }
    if (!painter_) {
        startPainting();
    }
    painter_->nextFrame();
    window_->update();
}

void PreviewRunner::startPainting() {
    painter_ = std::make_unique<PreviewPainter>(host_->size(), ProgramFolder(), &randomBelow);
    hostWindow_.reset(QWindow::fromWinId(hostWindowId_));
    window_ = new PreviewWindow(*painter_, hostWindow_.get());
    window_->show();
}

}  // namespace orvia
