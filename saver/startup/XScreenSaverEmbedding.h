#pragma once

#include "platform/TerminationRequest.h"
#include "saver/startup/ForeignX11Window.h"

#include <QObject>
#include <QTimer>
#include <memory>

class QWindow;

namespace orvia {

class TdlgScreenSaver;

// A screen-saver run inside the window xscreensaver made for it ("-root" with
// $XSCREENSAVER_WINDOW): the run's window goes into that window, and the run ends when
// xscreensaver destroys it or asks the program to end (SIGTERM), as on any other ending of a
// run (the system's mute is given back, the position is stored).
class XScreenSaverEmbedding final : public QObject {
    Q_OBJECT
public:
    explicit XScreenSaverEmbedding(quint32 hostWindow, QObject* parent = nullptr);
    ~XScreenSaverEmbedding() override;

    // False, with the reason logged, when there is no X11 display or the window is gone;
    // the run then plays over the desktop.
    bool embed(TdlgScreenSaver& run);

private:
    void watchHost();
    void endRun();

    quint32 hostWindowId_;
    std::unique_ptr<ForeignX11Window> host_;
    // The host window as a Qt window; the run's window is its child.
    std::unique_ptr<QWindow> hostWindow_;
    TdlgScreenSaver* run_ = nullptr;
    QTimer watch_;
    std::unique_ptr<TerminationRequest> termination_;
};

}  // namespace orvia
