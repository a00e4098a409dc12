#pragma once

#include <QObject>

class QSocketNotifier;

namespace orvia {

// A request from another program to end this one (SIGTERM), told on the event loop as
// `requested` instead of ending the process at once, so that the program ends as on any
// other ending (an xscreensaver ending its display program, say). One per process.
class TerminationRequest final : public QObject {
    Q_OBJECT
public:
    explicit TerminationRequest(QObject* parent = nullptr);
    ~TerminationRequest() override;

signals:
    void requested();

private:
    void receive();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace orvia
