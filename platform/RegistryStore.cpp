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

#include <sys/stat.h>
#include <functional>
#include <map>

namespace orvia {

namespace {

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

// The device and inode of a file, to tell whether it is still the one that was opened.
QString fileIdentity(const QString& path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0) {
        return {};
    }
    return QString::number(info.st_dev) + u':' + QString::number(info.st_ino);
}

// Where the store notes, for the next program that can tell the user, that it replaced
// a damaged file.
const QString kNotesKey = QStringLiteral("Software\\Orvia\\Store");
const QString kDamageNote = QStringLiteral("DamagedStoreSetAside");

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return FileNameFromBytes(QByteArrayView(bytes, sqlite3_column_bytes(stmt, column)));
}

// Steps through `sql` to its end or to its first error; false after an error.
bool readRows(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& take) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(stmt)) == SQLITE_ROW) {
        take(stmt);
    }
    sqlite3_finalize(stmt);
    return result == SQLITE_DONE;
}

// Reads a table in key order from its start and, when a damaged page stops that, from its
// end as well, so that one bad page loses only the rows it holds.
void readFromBothEnds(sqlite3* db, const char* ascending, const char* descending,
                      const std::function<void(sqlite3_stmt*)>& take) {
    if (!readRows(db, ascending, take)) {
        readRows(db, descending, take);
    }
}

// A row read from a damaged page may hold zeros or junk where its text was: it is kept
// only when its folded name still matches its name and no text holds a zero.
bool holdsTogether(const QString& name, const QString& foldedName, const QString& text = {}) {
    return foldedName == folded(name) && !name.contains(QChar(0)) && !text.contains(QChar(0));
}

struct SalvagedKey {
    RegistryRoot root = RegistryRoot::CurrentUser;
    QString path;
};

struct SalvagedValue {
    qint64 keyId = 0;
    RegistryValue value;
};

// Everything that can still be read from a damaged store: keys by their id, values by
// their key and folded name.
struct SalvagedStore {
    std::map<qint64, SalvagedKey> keys;
    std::map<std::pair<qint64, QString>, SalvagedValue> values;
};

SalvagedStore readDamagedStore(const QString& path) {
    SalvagedStore salvaged;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        readFromBothEnds(db, "SELECT id, root, path, folded FROM reg_keys ORDER BY id",
                         "SELECT id, root, path, folded FROM reg_keys ORDER BY id DESC", [&](sqlite3_stmt* row) {
                             const int root = sqlite3_column_int(row, 1);
                             const QString keyPath = columnText(row, 2);
                             if (root >= rootCode(RegistryRoot::CurrentUser) &&
                                 root <= rootCode(RegistryRoot::LocalMachine) &&
                                 holdsTogether(keyPath, columnText(row, 3))) {
                                 salvaged.keys[sqlite3_column_int64(row, 0)] = {RegistryRoot(root), keyPath};
                             }
                         });
        readFromBothEnds(db, "SELECT key_id, folded, name, kind, data FROM reg_values ORDER BY key_id, folded",
                         "SELECT key_id, folded, name, kind, data FROM reg_values ORDER BY key_id DESC, folded DESC",
                         [&](sqlite3_stmt* row) {
                             SalvagedValue salvage{sqlite3_column_int64(row, 0), {}};
                             salvage.value.name = columnText(row, 2);
                             if (sqlite3_column_int(row, 3) == int(RegistryValue::Kind::Integer)) {
                                 salvage.value.kind = RegistryValue::Kind::Integer;
                                 salvage.value.integer = static_cast<quint32>(sqlite3_column_int64(row, 4));
                             } else {
                                 salvage.value.text = columnText(row, 4);
                             }
                             const QString foldedName = columnText(row, 1);
                             if (holdsTogether(salvage.value.name, foldedName, salvage.value.text)) {
                                 salvaged.values[{salvage.keyId, foldedName}] = salvage;
                             }
                         });
    }
    sqlite3_close(db);
    return salvaged;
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
    switch (openStore()) {
    case Opened::Usable: return;
    case Opened::Damaged: replaceDamagedStore(); return;
    case Opened::Unavailable:
        qCWarning(lcRegistry) << "settings store unavailable:" << path_
                              << (db_ ? sqlite3_errmsg(db_) : "cannot be opened");
        close();
        return;
    }
}

// A value whose key row was lost cannot be placed again and is left behind.
void RegistryStore::copyReadableValues(const QString& damagedPath) {
    const SalvagedStore salvaged = readDamagedStore(damagedPath);
    Batch batch(*this);
    for (const auto& [id, key] : salvaged.keys) {
        createKey(key.root, key.path);
    }
    qsizetype copied = 0;
    for (const auto& [place, salvage] : salvaged.values) {
        const auto key = salvaged.keys.find(salvage.keyId);
        const RegistryValue& value = salvage.value;
        if (key != salvaged.keys.end() &&
            writeValue(key->second.root, key->second.path, value.name, value.kind, value.text, value.integer)) {
            ++copied;
        }
    }
    writeString(RegistryRoot::CurrentUser, kNotesKey, kDamageNote, damagedPath);
    if (!batch.commit()) {
        qCWarning(lcRegistry) << "cannot copy the values that could still be read from" << damagedPath;
        return;
    }
    qCWarning(lcRegistry) << "copied" << copied << "values that could still be read from" << damagedPath;
}

QString RegistryStore::unreportedDamage() const {
    const auto note = readValue(RegistryRoot::CurrentUser, kNotesKey, kDamageNote);
    return note ? note->text : QString();
}

void RegistryStore::damageReported() {
    deleteKey(RegistryRoot::CurrentUser, kNotesKey);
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

RegistryStore::Opened RegistryStore::openStore() {
    if (!openDatabase()) {
        return failure();
    }
    // A file the user may read but not write still gives its values; writes then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        qCWarning(lcRegistry) << "settings store is read-only, settings cannot be saved:" << path_;
        return Opened::Usable;
    }
    const Content content = fileContent();
    if (content == Content::Unreadable) {
        return failure();
    }
    // Both checks only read, so that a damaged file is set aside exactly as it was found.
    if (content == Content::AnotherSchema || (content == Content::Store && !passesQuickCheck())) {
        return Opened::Damaged;
    }
    // WAL keeps readers and the writer out of each other's way; with NORMAL sync a
    // crash or power cut may drop the newest commit but never damages the file.
    if (!enableWriteAheadLog() || !execute("PRAGMA synchronous=NORMAL") || !execute("PRAGMA foreign_keys=ON")) {
        return failure();
    }
    if (content == Content::Nothing && !createSchema()) {
        return failure();
    }
    return Opened::Usable;
}

bool RegistryStore::openDatabase() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    const int result = sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_, flags, nullptr);
    if (db_) {
        sqlite3_busy_timeout(db_, int(kLockWait.count()));
    }
    return result == SQLITE_OK;
}

// A file that is no database or a damaged one is replaced; anything else (no room, no
// rights, a folder in the way) leaves the store unavailable for this program.
RegistryStore::Opened RegistryStore::failure() const {
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Opened::Damaged : Opened::Unavailable;
}

// Turning the log on needs the new store to itself, and SQLite does not wait on its busy
// handler for that: two programs opening a new store at the same moment would see one
// of them fail. The one that finds the store busy tries again for the usual time.
bool RegistryStore::enableWriteAheadLog() const {
    const QDeadlineTimer deadline(kLockWait);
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

// A file of another schema is damaged as far as the store is concerned; nothing of it
// is changed before it is set aside.
RegistryStore::Content RegistryStore::fileContent() const {
    // One statement, so that a store another program is just creating is seen empty or whole.
    Statement content(*this,
                      "SELECT (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)");
    if (content.step() != SQLITE_ROW) {
        return Content::Unreadable;
    }
    // A store of this version whose tables lack a column is of another schema too.
    if (content.integer(0) == kSchemaVersion && prepared("SELECT id, root, path, folded FROM reg_keys WHERE 0") &&
        prepared("SELECT key_id, name, folded, kind, data FROM reg_values WHERE 0")) {
        return Content::Store;
    }
    if (content.integer(0) == 0 && content.integer(1) == 0) {
        return Content::Nothing;
    }
    qCWarning(lcRegistry) << "settings store holds another schema:" << path_;
    return Content::AnotherSchema;
}

bool RegistryStore::createSchema() {
    if (!execute("BEGIN IMMEDIATE")) {
        return false;
    }
    if (!execute(kSchema)) {
        execute("ROLLBACK");
        return false;
    }
    return execute("COMMIT");
}

// The quick check reads every page once without comparing indexes to their tables,
// which for a store of a few hundred values takes about a millisecond.
bool RegistryStore::passesQuickCheck() const {
    Statement check(*this, "PRAGMA quick_check(1)");
    if (check.step() == SQLITE_ROW && check.text(0) == QLatin1String("ok")) {
        return true;
    }
    qCWarning(lcRegistry) << "settings store is damaged:" << path_ << check.text(0);
    return false;
}

void RegistryStore::replaceDamagedStore() {
    const QString identity = fileIdentity(path_);
    if (db_) {
        // Closing would copy the write-ahead log into the damaged file; it is kept as found.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    close();
    const QString aside = setAside(identity);
    if (openStore() != Opened::Usable) {
        logError("making a new store");
        close();
        return;
    }
    if (!aside.isEmpty()) {
        copyReadableValues(aside);
    }
}

// Moves the damaged file with its log files to a name of their own; an earlier damaged
// file is never overwritten. Empty when another program has replaced the file already.
QString RegistryStore::setAside(const QString& damagedIdentity) const {
    if (fileIdentity(path_) != damagedIdentity) {
        return {};
    }
    const QString stem = path_ + ".corrupt-" + QDateTime::currentDateTime().toString("yyyyMMddhhmmss");
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo::exists(aside + "-wal"); ++n) {
        aside = stem + "-" + QString::number(n);
    }
    if (!QFile::rename(path_, aside)) {
        qCWarning(lcRegistry) << "cannot set the damaged settings store aside:" << path_;
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (QFileInfo::exists(path_ + suffix)) {
            QFile::rename(path_ + suffix, aside + suffix);
        }
    }
    qCWarning(lcRegistry) << "settings store is damaged; set aside as" << aside;
    return aside;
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

bool RegistryStore::beginWrite(std::chrono::milliseconds lockWait) {
    if (!db_ || refusedBatches_ > 0) {
        return false;
    }
    if (batchDepth_++ > 0) {
        return true;
    }
    batchFailed_ = false;
    sqlite3_busy_timeout(db_, int(lockWait.count()));
    const bool began = execute("BEGIN IMMEDIATE");
    sqlite3_busy_timeout(db_, int(kLockWait.count()));
    if (!began) {
        batchDepth_ = 0;
    }
    return began;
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

RegistryStore::Batch::Batch(RegistryStore& store) : Batch(store, kLockWait) {}

RegistryStore::Batch::Batch(RegistryStore& store, std::chrono::milliseconds lockWait) : store_(store) {
    store_.mutex_.lock();
    began_ = store_.beginWrite(lockWait);
    if (!began_) {
        ++store_.refusedBatches_;
    }
}

RegistryStore::Batch::~Batch() {
    if (began_) {
        commit();
    } else {
        --store_.refusedBatches_;
    }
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
    if (parts.size() > kMaxKeyDepth) {
        qCWarning(lcRegistry) << "refusing a key" << parts.size() << "levels deep; the store holds" << kMaxKeyDepth;
        return std::nullopt;
    }
    // A key that exists costs one look-up, not one statement per level.
    if (const auto existing = keyId(root, folded(parts.join(kSeparator)))) {
        return existing;
    }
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
