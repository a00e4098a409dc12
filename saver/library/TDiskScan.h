#pragma once

#include <sys/types.h>
#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {

struct FoundFile;

// Collects files from a folder tree, or from every local disk, and reports them one
// by one; the add-files wizard fills favorites lists with it. Folders whose names
// begin with a dot are never entered. A handler may call Stop to wind the scan down.
class TDiskScan {
public:
    using FileFoundEvent = std::function<void(TDiskScan& sender, const QString& fileName)>;
    using DirFoundEvent = std::function<void(TDiskScan& sender, const QString& directory)>;
    using ScanFinishEvent = std::function<void(TDiskScan& sender)>;
    // The mount points scanned when there is no start folder.
    using DriveRoots = std::function<QStringList()>;

    TDiskScan();

    // The folder to scan, kept without a trailing "/"; empty scans every local disk.
    QString StartDirectory() const { return startDirectory_; }
    void SetStartDirectory(const QString& folder);
    // A wildcard such as "*.jpg" (see MatchesWildcard); "*.*" means every file.
    QString FileMask() const { return fileMask_; }
    void SetFileMask(const QString& mask);
    bool RecurseDirectories = true;
    bool IncludeHiddenFiles = true;
    bool IncludeSystemFiles = true;

    // Called with the full name of every file that passes the attribute test.
    FileFoundEvent OnFileFound;
    // Called for every folder entered, when recursing.
    DirFoundEvent OnDirFound;
    // Called when a scan ends, however it ends.
    ScanFinishEvent OnScanFinish;

    // Where the local disks are mounted; FixedDriveRoots unless a test says otherwise.
    void SetDriveRoots(DriveRoots roots) { driveRoots_ = std::move(roots); }

    bool Scan();
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }

private:
    bool matchesEveryFile() const;
    void scanFolder(const QString& folder, dev_t device);
    void reportMaskedFiles(const QString& folder);
    void walk(const QString& folder, dev_t device);
    bool passesAttributeTest(const FoundFile& entry) const;
    void reportFile(const QString& folder, const QString& name);

    QString startDirectory_;
    QString fileMask_;
    DriveRoots driveRoots_;
    bool stopped_ = false;
};

}  // namespace orvia
