#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace orvia {

enum class RegistryRoot { CurrentUser, ClassesRoot, LocalMachine };

struct RegistryValue {
    enum class Kind { String = 1, Integer = 4 };  // REG_SZ and REG_DWORD
    Kind kind = Kind::String;
    QString name;         // as spelt when the value was created
    QString text;         // the string, or the integer in decimal
    quint32 integer = 0;  // meaningful for Kind::Integer
};

// The per-user settings store: keys under three roots, each holding named string
// and integer values. Key and value names compare without regard to case and keep
// the case they were created with. A key path may start with or without "\".
//
// The store is one SQLite database shared by every program of the user: each write
// is its own transaction (or part of a Batch), so programs writing at the same time
// never lose each other's values, and a crash leaves either the old or the new value.
// Failures are logged and reported by the result; reads of a store that cannot be
// opened come back empty, and writes to a store that cannot be written fail.
class RegistryStore {
public:
    // Opens the store at `databasePath`, creating it and its folder when missing. Each
    // open checks the file (it is small, so the check is quick): a damaged file or one
    // of another schema is set aside with its log files under a name of its own
    // (".corrupt-" and the time), a new store is made, every value that can still be
    // read from the damaged file is copied into it, and the damage is noted in the new
    // store until someone reports it (unreportedDamage).
    explicit RegistryStore(const QString& databasePath);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // "$XDG_CONFIG_HOME/orvia/registry.db".
    static QString defaultPath();
    // The user's store at defaultPath(), opened on first use and kept for the process.
    static RegistryStore& current();

    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }

    bool keyExists(RegistryRoot root, const QString& key) const;
    // The key's path as spelt when it was created; empty when it does not exist.
    QString keySpelling(RegistryRoot root, const QString& key) const;
    // Creates the key and its missing parents; true when it exists afterwards.
    bool createKey(RegistryRoot root, const QString& key);
    // Deletes the key with all its sub-keys and values; true when it is gone.
    bool deleteKey(RegistryRoot root, const QString& key);
    QStringList subKeyNames(RegistryRoot root, const QString& key) const;
    QStringList valueNames(RegistryRoot root, const QString& key) const;

    std::optional<RegistryValue> readValue(RegistryRoot root, const QString& key, const QString& name) const;
    // Writing creates the key when it is missing.
    bool writeString(RegistryRoot root, const QString& key, const QString& name, const QString& value);
    bool writeInteger(RegistryRoot root, const QString& key, const QString& name, quint32 value);
    // True when the value is gone afterwards (also when it never existed).
    bool deleteValue(RegistryRoot root, const QString& key, const QString& name);

    // The file a damaged store was set aside as, by this or another program, until
    // damageReported() is called; empty when there is nothing to tell the user.
    QString unreportedDamage() const;
    void damageReported();

    // Makes every write while it lives one transaction: a whole settings save is
    // one commit, and other programs see all of it or nothing. Batches nest.
    // When another program holds the store's write lock, the batch waits for it, by
    // default as long as any write does, or at most `lockWait`; a batch that could not
    // begin makes every write inside it fail at once instead of each waiting again.
    class Batch {
    public:
        explicit Batch(RegistryStore& store);
        Batch(RegistryStore& store, std::chrono::milliseconds lockWait);
        // Commits what was not committed yet.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        bool began() const { return began_; }
        // Ends the batch: true when every write in it is in the store. A commit can fail
        // on its own (a full disk is found only then), so a save that reports its result
        // asks here last. Inside an outer batch, true when nothing has failed so far.
        bool commit();

    private:
        RegistryStore& store_;
        bool began_ = false;
        bool ended_ = false;
        bool committed_ = false;
    };

    // How long a write waits for another program's write to end before it fails.
    static constexpr std::chrono::milliseconds kLockWait{15000};
    // The deepest key the store holds, as on Windows: a key path costs the store its
    // length for every level, so a key thousands of levels deep would fill the disk
    // and hold the write lock for minutes.
    static constexpr int kMaxKeyDepth = 512;

private:
    class Statement;
    friend class Batch;

    enum class Opened { Usable, Damaged, Unavailable };

    Opened openStore();
    bool openDatabase();
    Opened failure() const;
    bool enableWriteAheadLog() const;
    void close();
    sqlite3_stmt* prepared(const char* sql) const;
    enum class Content { Nothing, Store, AnotherSchema, Unreadable };
    Content fileContent() const;
    bool createSchema();
    bool passesQuickCheck() const;
    void replaceDamagedStore();
    QString setAside(const QString& damagedIdentity) const;
    void copyReadableValues(const QString& damagedPath);
    bool execute(const char* sql) const;
    bool beginWrite(std::chrono::milliseconds lockWait = kLockWait);
    bool endWrite(bool success);
    std::optional<qint64> keyId(RegistryRoot root, const QString& foldedKey) const;
    std::optional<qint64> ensureKey(RegistryRoot root, const QString& key);
    bool writeValue(RegistryRoot root, const QString& key, const QString& name, RegistryValue::Kind kind,
                    const QString& text, quint32 integer);
    void logError(const char* what) const;

    QString path_;
    sqlite3* db_ = nullptr;
    mutable std::recursive_mutex mutex_;
    // Prepared statements by their SQL text (string literals of this class).
    mutable std::unordered_map<const char*, sqlite3_stmt*> statements_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    int refusedBatches_ = 0;  // batches alive that could not begin
};

// "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE".
QString RegistryRootName(RegistryRoot root);
// Splits "HKEY_CURRENT_USER\Software\x" (or "HKCU\Software\x") into root and key.
std::optional<std::pair<RegistryRoot, QString>> ParseRootedKey(const QString& rootedKey);
// The canonical form of a key path: separators "\" single, none leading or trailing.
QString NormalizedKeyPath(const QString& key);

}  // namespace orvia
