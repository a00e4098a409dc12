/*
 * Implements the close-request socket. The launcher listens on a user-only local server; each
 * client's lines are parsed as integers, and the two close numbers emit closeRequested. send is a
 * blocking client that connects, writes one line and disconnects.
 */
#include "launcher/CloseRequestChannel.h"

#include "launcher/LauncherLog.h"
#include "platform/UserFolders.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace orvia {

namespace {

// Both the connection and the write wait at most this long.
constexpr int kConnectWaitMs = 2000;
// Caps each readLine; a longer line is consumed in pieces, and each piece is parsed on its own.
constexpr int kLongestRequest = 32;

}  // namespace

CloseRequestChannel::CloseRequestChannel(const QString& title, QObject* parent)
    : QObject(parent), title_(title), server_(new QLocalServer(this)) {
    // Only the user who owns the socket may connect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &CloseRequestChannel::readRequests);
}

QString CloseRequestChannel::socketPath(const QString& title) {
    const QString folder = UserFolders::PrivateTemp();
    // An empty path makes both listen and send fail rather than use a bare title.
    return folder.isEmpty() ? QString() : folder + title;
}

bool CloseRequestChannel::listen() {
    const QString path = socketPath(title_);
    if (path.isEmpty()) {
        qCWarning(lcLauncher) << "no private folder for the close request socket";
        return false;
    }
    // Removes a stale socket file; otherwise listen would fail because the name is already taken.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        qCWarning(lcLauncher) << "cannot take close requests on" << path << server_->errorString();
        return false;
    }
    return true;
}

void CloseRequestChannel::readRequests() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        const auto readLines = [this, client] {
            while (client->canReadLine()) {
                // Non-numeric text parses as 0 and is ignored. For example, "16" is 0x0010 and
                // "1031" is 0x0407; both close the launcher.
                const int message = client->readLine(kLongestRequest).trimmed().toInt();
                if (message == kCloseMessage || message == kCloseRequestMessage) {
                    emit closeRequested();
                }
            }
        };
        // Further lines that arrive later on the same connection are read here.
        connect(client, &QLocalSocket::readyRead, this, readLines);
        // A request may have arrived with the connection.
        readLines();
    }
}

bool CloseRequestChannel::send(const QString& title, int message) {
    const QString path = socketPath(title);
    if (path.isEmpty()) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectWaitMs)) {
        return false;
    }
    // The newline ends the line that canReadLine waits for on the server side.
    socket.write(QByteArray::number(message) + '\n');
    const bool sent = socket.waitForBytesWritten(kConnectWaitMs);
    socket.disconnectFromServer();
    return sent;
}

}  // namespace orvia
