#include "platform/DesktopKind.h"

#include <gtest/gtest.h>
#include <ostream>

namespace orvia {
namespace {

struct DetectionCase {
    const char* currentDesktop;  // XDG_CURRENT_DESKTOP
    const char* desktopSession;  // DESKTOP_SESSION
    DesktopKind expected;
};

void PrintTo(const DetectionCase& row, std::ostream* out) {
    const QString expected = DesktopKindName(row.expected);
    *out << '"' << row.currentDesktop << "\" \"" << row.desktopSession << "\" is "
         << (expected.isEmpty() ? "none" : expected.toStdString());
}

class DesktopDetection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(DesktopDetection, FindsTheDesktopOfTheSession) {
    const DetectionCase& row = GetParam();
    EXPECT_EQ(DetectDesktop(QString::fromUtf8(row.currentDesktop), QString::fromUtf8(row.desktopSession)), row.expected)
        << "XDG_CURRENT_DESKTOP=" << row.currentDesktop << " DESKTOP_SESSION=" << row.desktopSession;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, DesktopDetection,
    ::testing::Values(
        DetectionCase{"GNOME", "", DesktopKind::Gnome},
        // The first known entry of the list decides; unknown entries are passed over.
        DetectionCase{"ubuntu:GNOME", "ubuntu", DesktopKind::Gnome},
        DetectionCase{"pop:GNOME", "pop", DesktopKind::Gnome},
        DetectionCase{"Budgie:GNOME", "budgie-desktop", DesktopKind::Gnome},
        DetectionCase{"Unity:Unity7:ubuntu", "", DesktopKind::Gnome}, DetectionCase{"Pantheon", "", DesktopKind::Gnome},
        DetectionCase{"GNOME-Flashback:GNOME", "", DesktopKind::Gnome},
        DetectionCase{"X-Cinnamon", "cinnamon", DesktopKind::Cinnamon}, DetectionCase{"MATE", "", DesktopKind::Mate},
        DetectionCase{"KDE", "plasmawayland", DesktopKind::KdePlasma}, DetectionCase{"XFCE", "xfce", DesktopKind::Xfce},
        // Case does not matter, blanks around an entry neither.
        DetectionCase{"kde", "", DesktopKind::KdePlasma}, DetectionCase{" xfce ", "", DesktopKind::Xfce},
        // Without a known XDG_CURRENT_DESKTOP, the session name's beginning decides.
        DetectionCase{"", "gnome-xorg", DesktopKind::Gnome}, DetectionCase{"", "cinnamon2d", DesktopKind::Cinnamon},
        DetectionCase{"", "mate", DesktopKind::Mate}, DetectionCase{"", "plasma", DesktopKind::KdePlasma},
        DetectionCase{"", "/usr/share/xsessions/plasma", DesktopKind::KdePlasma},
        DetectionCase{"", "xubuntu", DesktopKind::Xfce}, DetectionCase{"LXQt", "lxqt", DesktopKind::None},
        // A known XDG_CURRENT_DESKTOP wins over the session name.
        DetectionCase{"X-Cinnamon", "ubuntu", DesktopKind::Cinnamon}, DetectionCase{"sway", "sway", DesktopKind::None},
        DetectionCase{"", "", DesktopKind::None}));

}  // namespace
}  // namespace orvia
