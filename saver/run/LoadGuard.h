#pragma once

#include <QSet>
#include <QString>

namespace orvia {

// Keeps a run from starting again on the file that crashed the last one. While a file is
// being shown its name lies in "~loading.<process id>" in the private temporary folder;
// the marker goes when the file is on screen. A crash (a fatal signal) renames the marker
// to "~crashed.<process id>"; the next guard moves that name onto the list "~crashed.lst"
// beside it, and every later run skips the files on the list, until the temporary folder
// is cleared at log-out (by then a library update may have mended the crash). A run that
// was only stopped (SIGTERM, SIGKILL) while it loaded leaves a plain marker, which is
// dropped: the file is not to blame.
class LoadGuard {
public:
    // The marker of one file, taken away when it goes out of scope.
    class Loading {
    public:
        explicit Loading(QString marker) : marker_(std::move(marker)) {}
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        QString marker_;
    };

    // `folder` with a trailing "/"; with an empty one nothing is guarded.
    explicit LoadGuard(QString folder);

    bool mayLoad(const QString& fullName) const { return !crashed_.contains(fullName); }
    [[nodiscard]] Loading loading(const QString& fullName) const;

    static QString crashListName() { return QStringLiteral("~crashed.lst"); }

private:
    void takeOverMarkersOfEndedProcesses();
    void readCrashList();

    QString folder_;
    QString marker_;
    QSet<QString> crashed_;
};

}  // namespace orvia
