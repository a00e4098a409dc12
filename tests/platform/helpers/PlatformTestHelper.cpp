#include "tests/platform/helpers/HelperCommands.h"

#include <QCoreApplication>
#include <QTextStream>
#include <functional>
#include <map>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const std::map<QString, std::function<int(const QStringList&)>> commands = {
        {"lock-hold", orvia::test::lockHoldCommand},
        {"registry-write", orvia::test::registryWriteCommand},
        {"registry-churn", orvia::test::registryChurnCommand},
        {"profile-churn", orvia::test::profileChurnCommand},
    };
    const auto command = args.isEmpty() ? commands.end() : commands.find(args.takeFirst());
    if (command == commands.end()) {
        QTextStream(stderr)
            << "usage: platform_test_helper lock-hold|registry-write|registry-churn|profile-churn ...\n";
        return 2;
    }
    return command->second(args);
}
