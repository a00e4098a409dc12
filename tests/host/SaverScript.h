#pragma once

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>

namespace orvia::test {

// A stand-in screen saver: each start adds its arguments as a line to "starts", and the run
// lasts until the test ends it.
class SaverScript {
public:
    SaverScript() : folder_(freshFolder(QStringLiteral("saver"))) {
        writeFile(program(), QStringLiteral("#!/bin/sh\n"
                                            "printf '%s\\n' \"$*\" >> '%1'\n"
                                            "while [ ! -e '%2' ]; do sleep 0.05; done\n"
                                            "rm -f '%2'\n")
                                 .arg(path("starts"), path("end"))
                                 .toUtf8());
        QFile::setPermissions(program(), QFile::permissions(program()) | QFileDevice::ExeOwner);
    }

    QString program() const { return path(QStringLiteral("Saver.scr")); }
    QStringList starts() const {
        QFile file(path(QStringLiteral("starts")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }
    // Ends the run that is going on.
    void endRun() const { writeFile(path(QStringLiteral("end")), {}); }

private:
    QString path(const QString& name) const { return QDir(folder_).filePath(name); }

    QString folder_;
};

}  // namespace orvia::test
