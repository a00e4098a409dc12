#include "platform/ProfileFile.h"
#include "tests/platform/helpers/HelperCommands.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace orvia::test {

namespace {

// What the churn writes, which the test killing it relies on: one section "Churn"
// of 2000 keys "Key0000" to "Key1999", every key holding the value of the current
// generation, 48 times 'A' for the first and 48 times 'B' for the second.
QList<QPair<QString, QString>> churnEntries(int generation) {
    const QString value(48, QChar(u'A' + generation));
    QList<QPair<QString, QString>> entries;
    for (int index = 0; index < 2000; ++index) {
        entries.append({QStringLiteral("Key%1").arg(index, 4, 10, QChar(u'0')), value});
    }
    return entries;
}

// Prints "tick" lines until asked to stop. The ticks run on their own clock, not in
// step with the writes, so a test that kills after a varying number of ticks hits
// every stage of a write.
void tick(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        std::fputs("tick\n", stdout);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace

// profile-churn FILE: rewrites FILE with the two generations in turn until killed.
// Prints "ready" after the first write, then ticks (see tick).
int profileChurnCommand(const QStringList& args) {
    if (args.size() != 1) {
        std::fputs("usage: platform_test_helper profile-churn FILE\n", stderr);
        return 2;
    }
    const QList<QPair<QString, QString>> generations[] = {churnEntries(0), churnEntries(1)};
    std::jthread ticker;
    for (qint64 write = 0;; ++write) {
        if (!ProfileFile::writeSection(args[0], QStringLiteral("Churn"), generations[write % 2])) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(args[0]));
            return 1;
        }
        if (write == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            ticker = std::jthread(tick);
        }
    }
}

}  // namespace orvia::test
