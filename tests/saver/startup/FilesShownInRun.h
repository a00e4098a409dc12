#pragma once

#include "saver/run/FileSource.h"
#include "saver/run/ImageView.h"
#include "saver/run/SlideshowEngine.h"
#include "saver/run/TdlgScreenSaver.h"
#include "saver/startup/ProgramWindows.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>

namespace orvia::test {

// The files a started screen-saver run shows, in the order shown, until `count` were
// shown; then Esc ends the run.
inline QStringList FilesShownUntilEsc(ProgramWindows& windows, int count) {
    const FileSource& source = *windows.engine().fileSource();
    QStringList shown;
    while (shown.size() < count) {
        const bool next = WaitUntil([&] {
            const QString name = source.currentFile().Filename;
            return !name.isEmpty() && (shown.isEmpty() || name != shown.last());
        });
        if (!next) {
            ADD_FAILURE() << "the run stopped after " << shown.join(u' ').toStdString();
            break;
        }
        shown.append(source.currentFile().Filename);
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&windows.screenSaver().ieSS(), &escape);
    return shown;
}

}  // namespace orvia::test
