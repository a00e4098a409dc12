#pragma once

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QString>

namespace orvia {

// The system's file icons, from the icon theme by the file's type: looked up once per
// extension. A folder gets the folder icon, a file of no known type the plain file icon.
class TKShellIcons {
public:
    QIcon IconOf(const QString& fileName) const;

private:
    QMimeDatabase mimeTypes_;
    mutable QHash<QString, QIcon> icons_;  // by upper-case extension, ".FOLDER" for folders
};

}  // namespace orvia
