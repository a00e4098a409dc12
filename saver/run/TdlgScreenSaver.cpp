#include "saver/run/TdlgScreenSaver.h"

#include "saver/config/TfrmMain.h"
#include "saver/startup/StartupFlags.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvia {

TdlgScreenSaver::TdlgScreenSaver(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Orvia Multimedia Screen Saver"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("background-color: black;"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->geometry());
    }
}

void TdlgScreenSaver::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (StartupFlags::Process().firstShow && frmMain_) {
        frmMain_->Setup();
    }
}

void TdlgScreenSaver::keyPressEvent(QKeyEvent*) {
    close();
}

void TdlgScreenSaver::mousePressEvent(QMouseEvent*) {
    close();
}

}  // namespace orvia
