#pragma once

#include "saver/startup/ForeignX11Window.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <memory>

class QWindow;

namespace orvia {

class PreviewPainter;
class PreviewWindow;

// Paints the preview into another program's X11 window: waits until that window is
// shown, then draws a frame every few milliseconds until it is hidden or destroyed.
class PreviewRunner final : public QObject {
    Q_OBJECT
public:
    explicit PreviewRunner(quint32 hostWindow, QObject* parent = nullptr);
    ~PreviewRunner() override;

    // Returns when the preview has ended (at once without an X11 display).
    void run();

private:
    void tick();
    void startPainting();

    quint32 hostWindowId_;
    std::unique_ptr<ForeignX11Window> host_;
    std::unique_ptr<PreviewPainter> painter_;
    // The host window as a Qt window; it owns the preview window inside it.
    std::unique_ptr<QWindow> hostWindow_;
    PreviewWindow* window_ = nullptr;
    QTimer frameTimer_;
    QEventLoop loop_;
};

}  // namespace orvia
