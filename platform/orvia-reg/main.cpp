// orvia-reg: reads and edits the settings store from the command line, the way
// regedit and reg.exe do on the system the settings come from.
#include "platform/RegFile.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <functional>
#include <map>

namespace {

using orvia::RegistryRoot;
using orvia::RegistryStore;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "usage: orvia-reg query KEY [NAME]\n"
    "       orvia-reg set KEY NAME VALUE        (a string value)\n"
    "       orvia-reg set --dword KEY NAME N    (an integer value)\n"
    "       orvia-reg delete KEY [NAME]\n"
    "       orvia-reg export FILE [KEY]         (FILE \"-\" writes to standard output)\n"
    "       orvia-reg import FILE\n"
    "KEY is ROOT\\path, ROOT one of HKEY_CURRENT_USER (HKCU), HKEY_CLASSES_ROOT (HKCR),\n"
    "HKEY_LOCAL_MACHINE (HKLM). Names match without regard to case.\n"
    "The store is $XDG_CONFIG_HOME/orvia/registry.db.\n";

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

int usage() {
    err() << kUsageText;
    return kUsage;
}

int notFound() {
    err() << "ERROR: The system was unable to find the specified registry key or value.\n";
    return kFailed;
}

std::optional<std::pair<RegistryRoot, QString>> rootedKey(const QString& text) {
    auto rooted = orvia::ParseRootedKey(text);
    if (!rooted) {
        err() << "ERROR: Invalid key name \"" << text << "\".\n";
    }
    return rooted;
}

void printValue(const orvia::RegistryValue& value) {
    const bool isInteger = value.kind == orvia::RegistryValue::Kind::Integer;
    out() << "    " << (value.name.isEmpty() ? QStringLiteral("(Default)") : value.name) << "    "
          << (isInteger ? "REG_DWORD" : "REG_SZ") << "    "
          << (isInteger ? QStringLiteral("0x%1").arg(value.integer, 0, 16) : value.text) << "\n";
}

QString fullName(RegistryRoot root, const QString& key) {
    return orvia::RegistryRootName(root) + (key.isEmpty() ? QString() : "\\" + key);
}

int queryCommand(RegistryStore& store, const QStringList& args) {
    if (args.isEmpty() || args.size() > 2) {
        return usage();
    }
    const auto rooted = rootedKey(args[0]);
    if (!rooted) {
        return kUsage;
    }
    const auto root = rooted->first;
    if (!store.keyExists(root, rooted->second)) {
        return notFound();
    }
    const QString key = store.keySpelling(root, rooted->second);
    if (args.size() == 2) {
        const auto value = store.readValue(root, key, args[1]);
        if (!value) {
            return notFound();
        }
        out() << fullName(root, key) << "\n";
        printValue(*value);
        return kOk;
    }
    out() << fullName(root, key) << "\n";
    // Another program may delete a value between the listing and its reading.
    for (const QString& name : store.valueNames(root, key)) {
        if (const auto value = store.readValue(root, key, name)) {
            printValue(*value);
        }
    }
    out() << "\n";
    for (const QString& child : store.subKeyNames(root, key)) {
        out() << fullName(root, key.isEmpty() ? child : key + "\\" + child) << "\n";
    }
    return kOk;
}

int setCommand(RegistryStore& store, QStringList args) {
    const bool dword = !args.isEmpty() && args[0] == QLatin1String("--dword");
    if (dword) {
        args.removeFirst();
    }
    if (args.size() != 3) {
        return usage();
    }
    const auto rooted = rootedKey(args[0]);
    if (!rooted) {
        return kUsage;
    }
    bool written = false;
    if (dword) {
        bool ok = false;
        const uint value = args[2].toUInt(&ok, 0);
        if (!ok) {
            err() << "ERROR: \"" << args[2] << "\" is not an unsigned 32-bit number.\n";
            return kUsage;
        }
        written = store.writeInteger(rooted->first, rooted->second, args[1], value);
    } else {
        written = store.writeString(rooted->first, rooted->second, args[1], args[2]);
    }
    if (!written) {
        err() << "ERROR: The value could not be written to " << store.path() << ".\n";
        return kFailed;
    }
    return kOk;
}

int deleteCommand(RegistryStore& store, const QStringList& args) {
    if (args.isEmpty() || args.size() > 2) {
        return usage();
    }
    const auto rooted = rootedKey(args[0]);
    if (!rooted) {
        return kUsage;
    }
    const auto& [root, key] = *rooted;
    const bool found = args.size() == 2 ? store.readValue(root, key, args[1]).has_value() : store.keyExists(root, key);
    if (!found) {
        return notFound();
    }
    const bool removed = args.size() == 2 ? store.deleteValue(root, key, args[1]) : store.deleteKey(root, key);
    return removed ? kOk : kFailed;
}

int exportCommand(RegistryStore& store, const QStringList& args) {
    if (args.isEmpty() || args.size() > 2) {
        return usage();
    }
    std::optional<std::pair<RegistryRoot, QString>> key;
    if (args.size() == 2) {
        key = rootedKey(args[1]);
        if (!key) {
            return kUsage;
        }
    }
    const QByteArray text = orvia::ExportRegText(store, key).toUtf8();
    QFile file;
    const bool opened = args[0] == QLatin1String("-") ? file.open(stdout, QIODevice::WriteOnly)
                                                      : (file.setFileName(args[0]), file.open(QIODevice::WriteOnly));
    if (!opened || file.write(text) != text.size()) {
        err() << "ERROR: Cannot write " << args[0] << ": " << file.errorString() << "\n";
        return kFailed;
    }
    return kOk;
}

int importCommand(RegistryStore& store, const QStringList& args) {
    if (args.size() != 1) {
        return usage();
    }
    QFile file(args[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "ERROR: Cannot read " << args[0] << ": " << file.errorString() << "\n";
        return kFailed;
    }
    const orvia::RegImportResult result = orvia::ImportRegText(store, file.readAll());
    for (const QString& error : result.errors) {
        err() << args[0] << ": " << error << "\n";
    }
    return result.errors.isEmpty() ? kOk : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const std::map<QString, std::function<int(RegistryStore&, const QStringList&)>> commands = {
        {"query", queryCommand},   {"set", setCommand},       {"delete", deleteCommand},
        {"export", exportCommand}, {"import", importCommand},
    };
    const auto command = args.isEmpty() ? commands.end() : commands.find(args.takeFirst().toLower());
    if (command == commands.end()) {
        return usage();
    }
    RegistryStore& store = RegistryStore::current();
    if (!store.isOpen()) {
        err() << "ERROR: Cannot open the settings store " << store.path() << ".\n";
        return kFailed;
    }
    const int result = command->second(store, args);
    out().flush();
    return result;
}
