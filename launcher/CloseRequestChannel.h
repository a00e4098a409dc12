#pragma once

#include <QObject>

class QLocalServer;

namespace orvia {

// How other programs ask a running tray launcher to close: a local socket of the
// user's own, named after the launcher's window title, on which each request is one
// line holding a window message number. The close message and the launcher's close
// request both close it; other numbers are ignored.
class CloseRequestChannel : public QObject {
    Q_OBJECT
public:
    static constexpr int kCloseMessage = 0x0010;
    static constexpr int kCloseRequestMessage = 0x0407;

    CloseRequestChannel(const QString& title, QObject* parent);

    // Starts taking requests; false (logged) when the socket cannot be made. Only the
    // one launcher that holds the instance lock listens, so a socket file left by a
    // crashed one is replaced.
    bool listen();

    // Sends `message` to the launcher listening under `title`; false when none listens.
    static bool send(const QString& title, int message);
    // In the user's private temporary folder; empty when there is none.
    static QString socketPath(const QString& title);

signals:
    void closeRequested();

private:
    void readRequests();

    QString title_;
    QLocalServer* server_;
};

}  // namespace orvia
