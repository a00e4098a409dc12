#pragma once

#include "saver/config/TfrmNewWindowSize.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace orvia {

class SlideshowEngine;
class TfrmNewWindow;

// The viewer windows the configuration window opened: "Display the selected file in a
// new window" opens one per file, the windows share the size the last one closed with,
// and they close when the configuration window goes. The engine must outlive the list.
class TfrmNewWindowList : public QObject {
    Q_OBJECT
public:
    // `configurationWindow` is watched: when it hides, the viewers close with it.
    TfrmNewWindowList(SlideshowEngine& engine, QString programFolder, QWidget& configurationWindow);
    ~TfrmNewWindowList() override;

    // Opens the current file in a viewer window, or brings forward the viewer that shows
    // it already. Returns that window; null when there is no current file to show.
    TfrmNewWindow* actNewWindowExecute();

    // The viewer windows open now, oldest first.
    QList<TfrmNewWindow*> windows() const;
    TfrmNewWindowSize& sharedSize() { return size_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmNewWindow* windowShowing(const QString& fullName) const;
    void closeAll();

    SlideshowEngine& engine_;
    QString programFolder_;
    QWidget& configurationWindow_;
    TfrmNewWindowSize size_;
    QList<QPointer<TfrmNewWindow>> windows_;
};

}  // namespace orvia
