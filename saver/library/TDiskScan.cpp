#include "saver/library/TDiskScan.h"

#include "common/PathRoutines.h"
#include "common/WildcardMatch.h"
#include "saver/library/FoundFileReader.h"
#include "saver/library/LibraryLog.h"
#include "saver/library/TDiskScanDrives.h"

#include <QCoreApplication>

namespace orvia {

namespace {

const QString kEveryFile = QStringLiteral("*.*");

// The root "/" already ends in the separator.
QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

void letPendingEventsRun() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

}  // namespace

TDiskScan::TDiskScan() : driveRoots_(FixedDriveRoots) {
    SetFileMask(kEveryFile);
}

void TDiskScan::SetStartDirectory(const QString& folder) {
    startDirectory_ = folder == QLatin1String("/") ? folder : ExcludeSlash(folder);
}

void TDiskScan::SetFileMask(const QString& mask) {
    fileMask_ = mask;
}

bool TDiskScan::Scan() {
    stopped_ = false;
    if (!startDirectory_.isEmpty()) {
        scanFolder(startDirectory_, 0);
    } else {
        // Each disk is scanned on its own: the disks mounted inside it come in their turn.
        for (const QString& root : driveRoots_()) {
            scanFolder(root, DeviceOfFolder(root));
        }
    }
    if (OnScanFinish) {
        OnScanFinish(*this);
    }
    return true;
}

bool TDiskScan::matchesEveryFile() const {
    return fileMask_ == kEveryFile;
}

// `device`, when not 0, keeps the scan on that file system.
void TDiskScan::scanFolder(const QString& folder, dev_t device) {
    if (stopped_ || folder.isEmpty()) {
        return;
    }
    if (RecurseDirectories && OnDirFound) {
        OnDirFound(*this, folder);
    }
    letPendingEventsRun();
    if (!matchesEveryFile()) {
        reportMaskedFiles(folder);
    }
    if (RecurseDirectories || matchesEveryFile()) {
        walk(folder, device);
    }
}

void TDiskScan::reportMaskedFiles(const QString& folder) {
    FoundFileReader reader(joined(folder, QString()));
    if (!reader.isOpen()) {
        qCWarning(lcDiskScan) << "Cannot search" << folder << "for" << fileMask_ << ":" << reader.openError();
        return;
    }
    FoundFile entry;
    while (reader.next(entry)) {
        if (MatchesWildcard(entry.name, fileMask_) && passesAttributeTest(entry)) {
            reportFile(folder, entry.name);
        }
    }
}

void TDiskScan::walk(const QString& folder, dev_t device) {
    FoundFileReader reader(joined(folder, QString()));
    if (!reader.isOpen()) {
        qCWarning(lcDiskScan) << "Cannot search" << folder << ":" << reader.openError();
        return;
    }
    FoundFile entry;
    while (reader.next(entry)) {
        const bool enter = RecurseDirectories && entry.is(FileAttribute::Directory) && !entry.name.startsWith(u'.') &&
                           !reader.lastWasLink() && (device == 0 || reader.lastDevice() == device);
        if (enter) {
            scanFolder(joined(folder, entry.name), device);
        }
        if (matchesEveryFile() && passesAttributeTest(entry)) {
            reportFile(folder, entry.name);
        }
    }
}

bool TDiskScan::passesAttributeTest(const FoundFile& entry) const {
    if (entry.is(FileAttribute::Directory)) {
        return false;
    }
    if (entry.is(FileAttribute::Hidden) && !IncludeHiddenFiles) {
        return false;
    }
    return !entry.is(FileAttribute::System) || IncludeSystemFiles;
}

void TDiskScan::reportFile(const QString& folder, const QString& name) {
    if (OnFileFound) {
        OnFileFound(*this, joined(folder, name));
    }
}

}  // namespace orvia
