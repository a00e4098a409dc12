#pragma once

#include "platform/IdleTimeSource.h"

#include <memory>

namespace orvia {

// The idle time GNOME's compositor measures (org.gnome.Mutter.IdleMonitor on the session
// bus): the one a Wayland desktop offers, where the X server never sees the user's input.
class MutterIdleTime final : public IdleTimeSource {
public:
    // Nothing when the session bus has no idle monitor.
    static std::unique_ptr<MutterIdleTime> Open();

    QString name() const override;
    std::optional<qint64> idleMilliseconds() override;
    bool connected() const override;

private:
    MutterIdleTime() = default;
};

}  // namespace orvia
