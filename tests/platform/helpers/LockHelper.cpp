#include "tests/platform/helpers/HelperCommands.h"

#include "platform/InstanceLock.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace orvia::test {

int lockHoldCommand(const QStringList& args) {
    if (args.size() != 1) {
        return 2;
    }
    const InstanceLock lock(args[0]);
    std::cout << (lock.held() ? "ready" : "busy") << std::endl;
    // Hold the lock until standard input closes or the process is killed.
    std::string line;
    while (std::getline(std::cin, line)) {}
    return lock.held() ? 0 : 1;
}

}  // namespace orvia::test
