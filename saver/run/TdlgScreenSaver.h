#pragma once

#include <QDialog>

namespace orvia {

class TfrmMain;

// The full-screen window of a screen-saver run (and of the configuration window's
// preview). It covers the desktop; a key or a click ends the run.
class TdlgScreenSaver : public QDialog {
    Q_OBJECT
public:
    explicit TdlgScreenSaver(QWidget* parent = nullptr);

    // The configuration window, which owns the settings and the slideshow; set once
    // both windows exist.
    void setMainForm(TfrmMain& frmMain) { frmMain_ = &frmMain; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TfrmMain* frmMain_ = nullptr;
};

}  // namespace orvia
