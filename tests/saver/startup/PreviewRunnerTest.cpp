#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <cstdlib>

namespace orvia {
namespace {

const QString kProgram = QStringLiteral(ORVIA_PROGRAM_DIR "/Orvia.scr");
constexpr int kWaitMilliseconds = 30000;
constexpr quint16 kWidth = 152;
constexpr quint16 kHeight = 112;

// A black window of the preview's size on the X server, made the way a host makes
// the window it hands to a screen saver.
class HostWindow {
public:
    HostWindow() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        depth_ = screen->root_depth;
        window_ = xcb_generate_id(connection_);
        const quint32 background = screen->black_pixel;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, kWidth, kHeight, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }
    ~HostWindow() { xcb_disconnect(connection_); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool connected() const { return window_ != 0; }
    quint8 depth() const { return depth_; }
    quint32 id() const { return window_; }

    // The share of the window's pixels that are the blue or the green of the
    // generated preview pictures.
    double previewColouredShare() const {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, 0, kWidth, kHeight, ~0u),
            nullptr);
        if (image == nullptr) {
            return 0;
        }
        const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(image));
        const int count = xcb_get_image_data_length(image) / 4;
        int coloured = 0;
        for (int index = 0; index < count; ++index) {
            const quint32 rgb = pixels[index] & 0xFFFFFF;
            coloured += rgb == 0x0000FF || rgb == 0x008000 ? 1 : 0;
        }
        std::free(image);
        return count == 0 ? 0 : static_cast<double>(coloured) / count;
    }

    void unmap() {
        xcb_unmap_window(connection_, window_);
        xcb_flush(connection_);
    }
    void destroy() {
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
    quint8 depth_ = 0;
};

// Polls the X server until most of the window shows the preview colours, or the
// program ends, or time runs out.
bool waitForPreviewColours(const HostWindow& host, const QProcess& program) {
    const QDeadlineTimer deadline(kWaitMilliseconds);
    while (program.state() == QProcess::Running && !deadline.hasExpired()) {
        if (host.previewColouredShare() > 0.8) {
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

enum class HostEnd { Unmapped, Destroyed };

void PrintTo(HostEnd end, std::ostream* out) {
    *out << (end == HostEnd::Unmapped ? "unmapped" : "destroyed");
}

class PreviewRunnerOnX11 : public testing::TestWithParam<HostEnd> {};

TEST_P(PreviewRunnerOnX11, PaintsIntoTheHostWindowUntilItGoes) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        GTEST_SKIP() << "needs an X display (run the tests under xvfb-run)";
    }
    HostWindow host;
    if (!host.connected()) {
        GTEST_SKIP() << "cannot connect to the X display " << qgetenv("DISPLAY").toStdString();
    }
    if (host.depth() != 24) {
        GTEST_SKIP() << "reads pixels of a 24-bit screen only; this one has " << int(host.depth()) << " bits";
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.start(kProgram, {"/p", QString::number(host.id())});
    ASSERT_TRUE(program.waitForStarted(kWaitMilliseconds)) << program.errorString().toStdString();

    EXPECT_TRUE(waitForPreviewColours(host, program))
        << "no preview painted; program output: " << program.readAllStandardError().toStdString();

    if (GetParam() == HostEnd::Unmapped) {
        host.unmap();
    } else {
        host.destroy();
    }
    ASSERT_TRUE(program.waitForFinished(kWaitMilliseconds)) << "the preview did not end with its window";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(HostWindow, PreviewRunnerOnX11, testing::Values(HostEnd::Unmapped, HostEnd::Destroyed));

}  // namespace
}  // namespace orvia
