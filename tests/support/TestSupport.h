#pragma once

#include <QString>

namespace orvia::test {

// The private home made for this test process; HOME and the XDG folders point into it.
QString testHome();

// A fresh empty folder inside the test home.
QString freshFolder(const QString& name);

// Writes `bytes` to `path`, creating missing folders; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace orvia::test

// Readable failure messages for Qt strings.
#include <QByteArray>
#include <ostream>
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}
