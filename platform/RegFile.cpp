#include "platform/RegFile.h"

#include <QStringDecoder>

namespace orvia {

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kOldHeader = QStringLiteral("REGEDIT4");
const QString kLineEnd = QStringLiteral("\r\n");
constexpr RegistryRoot kRoots[] = {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine};

QString quoted(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

// Strings with line breaks cannot stand between quotes; they go as UTF-16 bytes.
QString hexString(const QString& text) {
    QStringList bytes;
    const QString terminated = text + QChar(0);
    for (const QChar ch : terminated) {
        bytes << QStringLiteral("%1").arg(ch.unicode() & 0xFF, 2, 16, QChar(u'0'))
              << QStringLiteral("%1").arg(ch.unicode() >> 8, 2, 16, QChar(u'0'));
    }
    return QStringLiteral("hex(1):") + bytes.join(u',');
}

QString valueLine(const QString& name, const RegistryValue& value) {
    const QString left = name.isEmpty() ? QStringLiteral("@") : quoted(name);
    if (value.kind == RegistryValue::Kind::Integer) {
        return left + QStringLiteral("=dword:%1").arg(value.integer, 8, 16, QChar(u'0'));
    }
    const bool needsHex = value.text.contains(u'\n') || value.text.contains(u'\r');
    return left + u'=' + (needsHex ? hexString(value.text) : quoted(value.text));
}

void exportKey(const RegistryStore& store, RegistryRoot root, const QString& key, QString& out) {
    out += u'[' + RegistryRootName(root) + (key.isEmpty() ? QString() : u'\\' + key) + u']' + kLineEnd;
    for (const QString& name : store.valueNames(root, key)) {
        if (const auto value = store.readValue(root, key, name)) {
            out += valueLine(name, *value) + kLineEnd;
        }
    }
    out += kLineEnd;
    for (const QString& child : store.subKeyNames(root, key)) {
        exportKey(store, root, key.isEmpty() ? child : key + u'\\' + child, out);
    }
}

// UTF-16 text with every lone surrogate made U+FFFD, as UTF-8 text is read: a value
// must come back from its export (written as UTF-8) exactly as it was stored.
QString decodeUtf16LE(const QByteArray& bytes) {
    QString text = QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pairStart = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pairStart) {
            ++i;
        } else if (text[i].isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

QString decode(const QByteArray& content) {
    if (content.startsWith("\xFF\xFE")) {
        return decodeUtf16LE(content.mid(2));
    }
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

// Joins hex continuation lines (a trailing "\") into one logical line each.
QList<std::pair<int, QString>> logicalLines(const QString& text) {
    QList<std::pair<int, QString>> lines;
    const QStringList physical = text.split(u'\n');
    for (int i = 0; i < physical.size(); ++i) {
        QString line = physical[i].trimmed();
        const int number = i + 1;
        while (line.endsWith(u'\\') && line.contains(QStringLiteral("=hex")) && i + 1 < physical.size()) {
            line.chop(1);
            line += physical[++i].trimmed();
        }
        lines.append({number, line});
    }
    return lines;
}

// Reads a quoted string starting at `pos` (on the opening quote); moves `pos` past it.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos) {
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar ch = line[pos];
        if (ch == u'"') {
            ++pos;
            return text;
        }
        if (ch == u'\\' && pos + 1 < line.size()) {
            ++pos;
        }
        text += line[pos];
    }
    return std::nullopt;
}

std::optional<QString> decodeHexString(const QString& hex) {
    QByteArray bytes;
    for (const QString& part : hex.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint byte = part.trimmed().toUInt(&ok, 16);
        if (!ok || byte > 0xFF) {
            return std::nullopt;
        }
        bytes.append(char(byte));
    }
    QString text = decodeUtf16LE(bytes);
    // Only the terminator goes: NULs before it belong to the value, as they did when it was exported.
    if (text.endsWith(QChar(0))) {
        text.chop(1);
    }
    return text;
}

// One change a ".reg" text asks for. The whole text is read into changes before the
// store is touched, so that the write lock is held for the writes alone.
struct RegChange {
    enum class Kind { CreateKey, DeleteKey, WriteString, WriteInteger, DeleteValue };
    Kind kind;
    int line;
    RegistryRoot root;
    QString key;
    QString name;  // the value's; for a key, its name as the text spells it
    QString text;
    quint32 integer = 0;
};

class RegTextReader {
public:
    void read(int number, const QString& line) {
        if (line.isEmpty() || line.startsWith(u';')) {
            return;
        }
        if (line.startsWith(u'[')) {
            readSection(number, line);
        } else if (!hasKey_) {
            fail(number, QStringLiteral("value outside of a key"));
        } else {
            readValue(number, line);
        }
    }

    QList<RegChange> changes;
    RegImportResult result;

    void fail(int number, const QString& what) {
        result.errors.append(QStringLiteral("line %1: %2").arg(number).arg(what));
    }

private:
    void readSection(int number, const QString& line) {
        hasKey_ = false;
        if (!line.endsWith(u']')) {
            fail(number, QStringLiteral("unterminated key name"));
            return;
        }
        QString name = line.mid(1, line.size() - 2);
        const bool deletion = name.startsWith(u'-');
        if (deletion) {
            name.remove(0, 1);
        }
        const auto rooted = ParseRootedKey(name);
        if (!rooted) {
            fail(number, QStringLiteral("unknown root in \"%1\"").arg(name));
            return;
        }
        ++result.keysTouched;
        const auto kind = deletion ? RegChange::Kind::DeleteKey : RegChange::Kind::CreateKey;
        changes.append({kind, number, rooted->first, rooted->second, name, {}});
        if (!deletion) {
            root_ = rooted->first;
            key_ = rooted->second;
            hasKey_ = true;
        }
    }

    void readValue(int number, const QString& line) {
        qsizetype pos = 0;
        QString name;
        if (line.startsWith(u'@')) {
            pos = 1;
        } else if (line.startsWith(u'"')) {
            const auto quotedName = readQuoted(line, pos);
            if (!quotedName) {
                fail(number, QStringLiteral("unterminated value name"));
                return;
            }
            name = *quotedName;
        } else {
            fail(number, QStringLiteral("expected a value name"));
            return;
        }
        const QString data = line.mid(pos).trimmed();
        if (!data.startsWith(u'=')) {
            fail(number, QStringLiteral("expected \"=\""));
            return;
        }
        readData(number, name, data.mid(1).trimmed());
    }

    void readData(int number, const QString& name, const QString& data) {
        RegChange change{RegChange::Kind::DeleteValue, number, root_, key_, name, {}};
        if (data == u'-') {
            changes.append(change);
        } else if (data.startsWith(u'"')) {
            qsizetype pos = 0;
            const auto text = readQuoted(data, pos);
            if (!text) {
                fail(number, QStringLiteral("unterminated string"));
                return;
            }
            change.kind = RegChange::Kind::WriteString;
            change.text = *text;
            changes.append(change);
        } else if (data.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
            bool ok = false;
            change.integer = data.mid(6).toUInt(&ok, 16);
            if (!ok) {
                fail(number, QStringLiteral("invalid dword"));
                return;
            }
            change.kind = RegChange::Kind::WriteInteger;
            changes.append(change);
        } else if (data.startsWith(QStringLiteral("hex(1):"), Qt::CaseInsensitive)) {
            const auto text = decodeHexString(data.mid(7));
            if (!text) {
                fail(number, QStringLiteral("invalid hex string"));
                return;
            }
            change.kind = RegChange::Kind::WriteString;
            change.text = *text;
            changes.append(change);
        } else {
            fail(number, QStringLiteral("unsupported value type"));
        }
    }

    RegistryRoot root_ = RegistryRoot::CurrentUser;
    QString key_;
    bool hasKey_ = false;
};

bool writeChange(RegistryStore& store, const RegChange& change) {
    switch (change.kind) {
    case RegChange::Kind::CreateKey: return store.createKey(change.root, change.key);
    case RegChange::Kind::DeleteKey: store.deleteKey(change.root, change.key); return true;
    case RegChange::Kind::WriteString: return store.writeString(change.root, change.key, change.name, change.text);
    case RegChange::Kind::WriteInteger: return store.writeInteger(change.root, change.key, change.name, change.integer);
    case RegChange::Kind::DeleteValue: return store.deleteValue(change.root, change.key, change.name);
    }
    return false;
}

// Applies the changes in one batch. The values of a key that could not be made are
// reported as lying outside of a key, as they do.
void writeChanges(RegistryStore& store, RegTextReader& reader) {
    RegistryStore::Batch batch(store);
    bool keyMade = true;
    for (const RegChange& change : reader.changes) {
        const bool isKey = change.kind == RegChange::Kind::CreateKey || change.kind == RegChange::Kind::DeleteKey;
        if (!isKey && !keyMade) {
            reader.fail(change.line, QStringLiteral("value outside of a key"));
            continue;
        }
        const bool written = writeChange(store, change);
        if (change.kind == RegChange::Kind::CreateKey) {
            keyMade = written;
        }
        if (!written) {
            const QString what = isKey ? QStringLiteral("cannot create \"%1\"") : QStringLiteral("cannot write \"%1\"");
            reader.fail(change.line, what.arg(change.name));
        } else if (!isKey) {
            ++reader.result.valuesWritten;
        }
    }
    // The store takes the batch only at its commit, which a full disk can still refuse.
    if (!batch.commit() && !reader.changes.isEmpty()) {
        reader.fail(reader.changes.last().line, QStringLiteral("the changes could not be saved"));
        reader.result.valuesWritten = 0;
    }
}

}  // namespace

QString ExportRegText(const RegistryStore& store, const std::optional<std::pair<RegistryRoot, QString>>& key) {
    QString out = kHeader + kLineEnd + kLineEnd;
    if (key) {
        const QString path = NormalizedKeyPath(key->second);
        if (store.keyExists(key->first, path)) {
            exportKey(store, key->first, path, out);
        }
        return out;
    }
    for (const RegistryRoot root : kRoots) {
        if (!store.valueNames(root, {}).isEmpty()) {
            exportKey(store, root, {}, out);
            continue;
        }
        for (const QString& child : store.subKeyNames(root, {})) {
            exportKey(store, root, child, out);
        }
    }
    return out;
}

RegImportResult ImportRegText(RegistryStore& store, const QByteArray& content) {
    const QList<std::pair<int, QString>> lines = logicalLines(decode(content));
    RegTextReader reader;
    const auto firstLine = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return !l.second.isEmpty(); });
    if (firstLine == lines.end() || (firstLine->second != kHeader && firstLine->second != kOldHeader)) {
        reader.fail(1, QStringLiteral("not a registry file (expected \"%1\")").arg(kHeader));
        return reader.result;
    }
    for (auto it = std::next(firstLine); it != lines.end(); ++it) {
        reader.read(it->first, it->second);
    }
    writeChanges(store, reader);
    return reader.result;
}

}  // namespace orvia
