#pragma once

#include "platform/IdleInhibitor.h"
#include "platform/IdleTimeSource.h"

namespace orvia {

// An idle time for tests, set by the test; unset, it cannot be read.
class FakeIdleTimeSource final : public IdleTimeSource {
public:
    void setIdleMilliseconds(std::optional<qint64> idle) { idle_ = idle; }
    int reads() const { return reads_; }
    void disconnect() { connected_ = false; }

    QString name() const override { return QStringLiteral("fake idle time"); }
    std::optional<qint64> idleMilliseconds() override {
        ++reads_;
        return idle_;
    }
    bool connected() const override { return connected_; }

private:
    std::optional<qint64> idle_;
    int reads_ = 0;
    bool connected_ = true;
};

// An inhibitor for tests that holds while its reason is not empty.
class FakeIdleInhibitor final : public IdleInhibitor {
public:
    void hold(const QString& reason) { reason_ = reason; }
    void release() { reason_.clear(); }

    QString inhibitedBy() override { return reason_; }

private:
    QString reason_;
};

}  // namespace orvia
