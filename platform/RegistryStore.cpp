#include "platform/RegistryStore.h"

#include "platform/FileNameBytes.h"
#include "platform/PlatformLog.h"

#include <sqlite3.h>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace orvia {

namespace {

constexpr int kBusyTimeoutMs = 15000;
constexpr int kBusyRetryMs = 5;
constexpr int kSchemaVersion = 1;
constexpr QChar kSeparator = u'\\';

const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS reg_keys (
    id INTEGER PRIMARY KEY,
    root INTEGER NOT NULL,
    path TEXT NOT NULL,
    folded TEXT NOT NULL,
    UNIQUE (root, folded));
CREATE TABLE IF NOT EXISTS reg_values (
    key_id INTEGER NOT NULL REFERENCES reg_keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    kind INTEGER NOT NULL,
    data,
    PRIMARY KEY (key_id, folded)) WITHOUT ROWID;
PRAGMA user_version = 1;
)";

QString folded(const QString& name) {
    return name.toCaseFolded();
}

// Every key strictly below `foldedKey` sorts between these two bounds ('\' + 1 is ']').
QString lowerBoundBelow(const QString& foldedKey) {
    return foldedKey.isEmpty() ? QString() : foldedKey + kSeparator;
}
QString upperBoundBelow(const QString& foldedKey) {
    return foldedKey.isEmpty() ? QString(QChar(0xFFFF)) : foldedKey + QChar(u']');
}

int rootCode(RegistryRoot root) {
    return static_cast<int>(root);
}

}  // namespace

// One use of a prepared statement from the store's cache; resets it when done.
class RegistryStore::Statement {
public:
    Statement(const RegistryStore& store, const char* sql) : stmt_(store.prepared(sql)) {}
    ~Statement() {
        if (stmt_) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, qint64 value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // Text is stored as file names are written, so that a folder whose name is not UTF-8
    // (LastDir, DataPath) comes back byte for byte; any other text is plain UTF-8.
    Statement& bind(int index, const QString& value) {
        const QByteArray utf8 = FileNameToBytes(value);
        sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    bool run() { return step() == SQLITE_DONE; }
    qint64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    QString text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return FileNameFromBytes(QByteArrayView(bytes, sqlite3_column_bytes(stmt_, column)));
    }

private:
    sqlite3_stmt* stmt_;
};

sqlite3_stmt* RegistryStore::prepared(const char* sql) const {
    if (!db_) {
        return nullptr;
    }
    auto& cached = statements_[sql];
    if (!cached && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &cached, nullptr) != SQLITE_OK) {
        logError("prepare");
        cached = nullptr;
    }
    return cached;
}

void RegistryStore::close() {
    for (auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
}

QString NormalizedKeyPath(const QString& key) {
    const QStringList parts = key.split(kSeparator, Qt::SkipEmptyParts);
    return parts.join(kSeparator);
}

QString RegistryRootName(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return {};
}

std::optional<std::pair<RegistryRoot, QString>> ParseRootedKey(const QString& rootedKey) {
    const QString path = NormalizedKeyPath(rootedKey);
    const QString first = path.section(kSeparator, 0, 0).toUpper();
    const QString rest = path.section(kSeparator, 1);
    static const std::pair<const char*, RegistryRoot> names[] = {
        {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},   {"HKCU", RegistryRoot::CurrentUser},
        {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},   {"HKCR", RegistryRoot::ClassesRoot},
        {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine}, {"HKLM", RegistryRoot::LocalMachine},
    };
    for (const auto& [name, root] : names) {
        if (first == QLatin1String(name)) {
            return std::pair{root, rest};
        }
    }
    return std::nullopt;
}

RegistryStore::RegistryStore(const QString& databasePath) : path_(databasePath) {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (openDatabase() && initialiseSchema()) {
        return;
    }
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
    if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT) {
        qCWarning(lcRegistry) << "settings store unavailable:" << path_ << sqlite3_errstr(code);
        close();
        return;
    }
    // A damaged store is kept for inspection, and the programs go on with a new one.
    close();
    const QString aside = path_ + ".corrupt-" + QDateTime::currentDateTime().toString("yyyyMMddhhmmss");
    qCWarning(lcRegistry) << "settings store is damaged; moved to" << aside;
    QFile::rename(path_, aside);
    QFile::remove(path_ + "-wal");
    QFile::remove(path_ + "-shm");
    if (!openDatabase() || !initialiseSchema()) {
        logError("recreate");
        close();
    }
}

RegistryStore::~RegistryStore() {
    close();
}

QString RegistryStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/orvia/registry.db";
}

RegistryStore& RegistryStore::current() {
    static RegistryStore store(defaultPath());
    return store;
}

bool RegistryStore::openDatabase() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_, flags, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL keeps readers and the writer out of each other's way; with NORMAL sync a
    // crash or power cut may drop the newest commit but never damages the file.
    return enableWriteAheadLog() && execute("PRAGMA synchronous=NORMAL") && execute("PRAGMA foreign_keys=ON");
}

// Turning the log on needs the new store to itself, and SQLite does not wait on its busy
// handler for that: two programs opening a new store at the same moment would see one
// of them fail. The one that finds the store busy tries again for the usual time.
bool RegistryStore::enableWriteAheadLog() const {
    const QDeadlineTimer deadline(kBusyTimeoutMs);
    for (;;) {
        const int result = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) {
            return true;
        }
        if ((result != SQLITE_BUSY && result != SQLITE_LOCKED) || deadline.hasExpired()) {
            logError("turning on the write-ahead log");
            return false;
        }
        QThread::msleep(kBusyRetryMs);
    }
}

bool RegistryStore::initialiseSchema() {
    {
        Statement version(*this, "PRAGMA user_version");
        if (version.step() == SQLITE_ROW && version.integer(0) == kSchemaVersion) {
            return true;
        }
    }
    if (!execute("BEGIN IMMEDIATE")) {
        return false;
    }
    if (!execute(kSchema)) {
        execute("ROLLBACK");
        return false;
    }
    return execute("COMMIT");
}

bool RegistryStore::execute(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return true;
    }
    qCWarning(lcRegistry) << "statement failed:" << sql << message;
    sqlite3_free(message);
    return false;
}

void RegistryStore::logError(const char* what) const {
    qCWarning(lcRegistry) << what << "failed:" << (db_ ? sqlite3_errmsg(db_) : "store not open");
}

bool RegistryStore::beginWrite() {
    if (!db_) {
        return false;
    }
    if (batchDepth_++ > 0) {
        return true;
    }
    batchFailed_ = false;
    if (execute("BEGIN IMMEDIATE")) {
        return true;
    }
    batchDepth_ = 0;
    return false;
}

bool RegistryStore::endWrite(bool success) {
    batchFailed_ = batchFailed_ || !success;
    if (--batchDepth_ > 0) {
        return !batchFailed_;
    }
    if (batchFailed_) {
        // A failed step undoes the whole transaction, as the caller's result says.
        execute("ROLLBACK");
        return false;
    }
    if (execute("COMMIT")) {
        return true;
    }
    // A commit that fails on a full disk may already have rolled the transaction back.
    if (!sqlite3_get_autocommit(db_)) {
        execute("ROLLBACK");
    }
    return false;
}

RegistryStore::Batch::Batch(RegistryStore& store) : store_(store) {
    store_.mutex_.lock();
    store_.beginWrite();
}

RegistryStore::Batch::~Batch() {
    commit();
    store_.mutex_.unlock();
}

bool RegistryStore::Batch::commit() {
    if (!ended_) {
        ended_ = true;
        committed_ = store_.batchDepth_ > 0 && store_.endWrite(true);
    }
    return committed_;
}

std::optional<qint64> RegistryStore::keyId(RegistryRoot root, const QString& foldedKey) const {
    Statement query(*this, "SELECT id FROM reg_keys WHERE root = ?1 AND folded = ?2");
    query.bind(1, rootCode(root)).bind(2, foldedKey);
    if (query.step() == SQLITE_ROW) {
        return query.integer(0);
    }
    return std::nullopt;
}

std::optional<qint64> RegistryStore::ensureKey(RegistryRoot root, const QString& key) {
    const QStringList parts = NormalizedKeyPath(key).split(kSeparator, Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path = path.isEmpty() ? part : path + kSeparator + part;
        Statement insert(*this, "INSERT OR IGNORE INTO reg_keys (root, path, folded) VALUES (?1, ?2, ?3)");
        if (!insert.bind(1, rootCode(root)).bind(2, path).bind(3, folded(path)).run()) {
            logError("create key");
            return std::nullopt;
        }
    }
    // Values of a root itself hang on a key row with an empty path.
    if (parts.isEmpty()) {
        Statement insert(*this, "INSERT OR IGNORE INTO reg_keys (root, path, folded) VALUES (?1, '', '')");
        insert.bind(1, rootCode(root)).run();
    }
    return keyId(root, folded(path));
}

bool RegistryStore::keyExists(RegistryRoot root, const QString& key) const {
    const QString path = NormalizedKeyPath(key);
    if (path.isEmpty()) {
        return isOpen();
    }
    std::lock_guard lock(mutex_);
    return keyId(root, folded(path)).has_value();
}

QString RegistryStore::keySpelling(RegistryRoot root, const QString& key) const {
    std::lock_guard lock(mutex_);
    Statement query(*this, "SELECT path FROM reg_keys WHERE root = ?1 AND folded = ?2");
    query.bind(1, rootCode(root)).bind(2, folded(NormalizedKeyPath(key)));
    return query.step() == SQLITE_ROW ? query.text(0) : QString();
}

bool RegistryStore::createKey(RegistryRoot root, const QString& key) {
    std::lock_guard lock(mutex_);
    if (!beginWrite()) {
        return false;
    }
    return endWrite(ensureKey(root, key).has_value());
}

bool RegistryStore::deleteKey(RegistryRoot root, const QString& key) {
    const QString foldedKey = folded(NormalizedKeyPath(key));
    if (foldedKey.isEmpty()) {
        return false;  // a root cannot be deleted
    }
    std::lock_guard lock(mutex_);
    if (!beginWrite()) {
        return false;
    }
    Statement remove(*this, "DELETE FROM reg_keys WHERE root = ?1 AND (folded = ?2 OR (folded > ?3 AND folded < ?4))");
    remove.bind(1, rootCode(root))
        .bind(2, foldedKey)
        .bind(3, lowerBoundBelow(foldedKey))
        .bind(4, upperBoundBelow(foldedKey));
    return endWrite(remove.run());
}

QStringList RegistryStore::subKeyNames(RegistryRoot root, const QString& key) const {
    const QString path = NormalizedKeyPath(key);
    const QString foldedKey = folded(path);
    std::lock_guard lock(mutex_);
    Statement query(*this, "SELECT path FROM reg_keys WHERE root = ?1 AND folded > ?2 AND folded < ?3 ORDER BY folded");
    query.bind(1, rootCode(root)).bind(2, lowerBoundBelow(foldedKey)).bind(3, upperBoundBelow(foldedKey));
    const qsizetype prefixLength = path.isEmpty() ? 0 : path.size() + 1;
    QStringList names;
    while (query.step() == SQLITE_ROW) {
        const QString child = query.text(0).mid(prefixLength);
        if (!child.isEmpty() && !child.contains(kSeparator)) {
            names.append(child);
        }
    }
    return names;
}

QStringList RegistryStore::valueNames(RegistryRoot root, const QString& key) const {
    std::lock_guard lock(mutex_);
    Statement query(*this,
                    "SELECT v.name FROM reg_values v JOIN reg_keys k ON v.key_id = k.id "
                    "WHERE k.root = ?1 AND k.folded = ?2 ORDER BY v.folded");
    query.bind(1, rootCode(root)).bind(2, folded(NormalizedKeyPath(key)));
    QStringList names;
    while (query.step() == SQLITE_ROW) {
        names.append(query.text(0));
    }
    return names;
}

std::optional<RegistryValue> RegistryStore::readValue(RegistryRoot root, const QString& key,
                                                      const QString& name) const {
    std::lock_guard lock(mutex_);
    Statement query(*this,
                    "SELECT v.kind, v.data, v.name FROM reg_values v JOIN reg_keys k ON v.key_id = k.id "
                    "WHERE k.root = ?1 AND k.folded = ?2 AND v.folded = ?3");
    query.bind(1, rootCode(root)).bind(2, folded(NormalizedKeyPath(key))).bind(3, folded(name));
    if (query.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    RegistryValue value;
    value.name = query.text(2);
    if (query.integer(0) == int(RegistryValue::Kind::Integer)) {
        value.kind = RegistryValue::Kind::Integer;
        value.integer = static_cast<quint32>(query.integer(1));
        value.text = QString::number(value.integer);
    } else {
        value.text = query.text(1);
    }
    return value;
}

bool RegistryStore::writeValue(RegistryRoot root, const QString& key, const QString& name, RegistryValue::Kind kind,
                               const QString& text, quint32 integer) {
    std::lock_guard lock(mutex_);
    if (!beginWrite()) {
        return false;
    }
    const std::optional<qint64> id = ensureKey(root, key);
    if (!id) {
        return endWrite(false);
    }
    // An existing value keeps the spelling of its name.
    Statement upsert(*this,
                     "INSERT INTO reg_values (key_id, name, folded, kind, data) VALUES (?1, ?2, ?3, ?4, ?5) "
                     "ON CONFLICT (key_id, folded) DO UPDATE SET kind = excluded.kind, data = excluded.data");
    upsert.bind(1, *id).bind(2, name).bind(3, folded(name)).bind(4, int(kind));
    if (kind == RegistryValue::Kind::Integer) {
        upsert.bind(5, qint64(integer));
    } else {
        upsert.bind(5, text);
    }
    const bool written = upsert.run();
    if (!written) {
        logError("write value");
    }
    return endWrite(written);
}

bool RegistryStore::writeString(RegistryRoot root, const QString& key, const QString& name, const QString& value) {
    return writeValue(root, key, name, RegistryValue::Kind::String, value, 0);
}

bool RegistryStore::writeInteger(RegistryRoot root, const QString& key, const QString& name, quint32 value) {
    return writeValue(root, key, name, RegistryValue::Kind::Integer, {}, value);
}

bool RegistryStore::deleteValue(RegistryRoot root, const QString& key, const QString& name) {
    std::lock_guard lock(mutex_);
    if (!beginWrite()) {
        return false;
    }
    Statement remove(*this,
                     "DELETE FROM reg_values WHERE folded = ?3 AND key_id = "
                     "(SELECT id FROM reg_keys WHERE root = ?1 AND folded = ?2)");
    remove.bind(1, rootCode(root)).bind(2, folded(NormalizedKeyPath(key))).bind(3, folded(name));
    return endWrite(remove.run());
}

}  // namespace orvia
