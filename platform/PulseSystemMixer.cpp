#include "platform/PulseSystemMixer.h"

#include "platform/PlatformLog.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/volume.h>
#include <QDeadlineTimer>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <functional>

namespace orvia {

// What the mixer reads of the default sink in one request.
struct PulseSinkState {
    bool found = false;
    bool mute = false;
    pa_cvolume volume{};
    pa_channel_map channels{};
};

namespace {

// A server that has not answered by then counts as absent: a mute request must not hold
// up the start or the end of a screen-saver run.
constexpr std::chrono::milliseconds kAnswerTimeout{2000};

// The server resolves this name to the sink that is the default at the moment of the call.
constexpr char kDefaultSink[] = "@DEFAULT_SINK@";

struct MainloopFree {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};

struct ContextRelease {
    void operator()(pa_context* context) const {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};

struct OperationRelease {
    void operator()(pa_operation* operation) const { pa_operation_unref(operation); }
};

QString noAnswerText() {
    return QStringLiteral("the sound server did not answer within %1 ms").arg(kAnswerTimeout.count());
}

void onSinkInfo(pa_context*, const pa_sink_info* info, int, void* state) {
    if (info != nullptr) {
        auto* sink = static_cast<PulseSinkState*>(state);
        sink->found = true;
        sink->mute = info->mute != 0;
        sink->volume = info->volume;
        sink->channels = info->channel_map;
    }
}

int stepsOf(pa_volume_t volume) {
    const pa_volume_t capped = std::min<pa_volume_t>(volume, PA_VOLUME_NORM);
    return int((quint64(capped) * SystemMixer::kFullVolume + PA_VOLUME_NORM / 2) / PA_VOLUME_NORM);
}

pa_volume_t volumeOf(int steps) {
    const int bounded = std::clamp(steps, 0, SystemMixer::kFullVolume);
    return pa_volume_t((quint64(bounded) * PA_VOLUME_NORM + SystemMixer::kFullVolume / 2) / SystemMixer::kFullVolume);
}

enum class Side { Left, Right, Both };

// A channel that is neither left nor right (mono, centre, bass) counts on both sides.
Side sideOf(pa_channel_position_t position) {
    switch (position) {
    case PA_CHANNEL_POSITION_FRONT_LEFT:
    case PA_CHANNEL_POSITION_REAR_LEFT:
    case PA_CHANNEL_POSITION_FRONT_LEFT_OF_CENTER:
    case PA_CHANNEL_POSITION_SIDE_LEFT:
    case PA_CHANNEL_POSITION_TOP_FRONT_LEFT:
    case PA_CHANNEL_POSITION_TOP_REAR_LEFT: return Side::Left;
    case PA_CHANNEL_POSITION_FRONT_RIGHT:
    case PA_CHANNEL_POSITION_REAR_RIGHT:
    case PA_CHANNEL_POSITION_FRONT_RIGHT_OF_CENTER:
    case PA_CHANNEL_POSITION_SIDE_RIGHT:
    case PA_CHANNEL_POSITION_TOP_FRONT_RIGHT:
    case PA_CHANNEL_POSITION_TOP_REAR_RIGHT: return Side::Right;
    default: return Side::Both;
    }
}

ChannelVolumes sidesOf(const PulseSinkState& sink) {
    ChannelVolumes sides;
    for (int channel = 0; channel < sink.volume.channels; ++channel) {
        const Side side = sideOf(sink.channels.map[channel]);
        const int steps = stepsOf(sink.volume.values[channel]);
        if (side != Side::Right) {
            sides.left = std::max(sides.left, steps);
        }
        if (side != Side::Left) {
            sides.right = std::max(sides.right, steps);
        }
    }
    return sides;
}

pa_cvolume withSides(const PulseSinkState& sink, ChannelVolumes sides) {
    pa_cvolume volume = sink.volume;
    for (int channel = 0; channel < volume.channels; ++channel) {
        const Side side = sideOf(sink.channels.map[channel]);
        const int steps = side == Side::Left    ? sides.left
                          : side == Side::Right ? sides.right
                                                : std::max(sides.left, sides.right);
        volume.values[channel] = volumeOf(steps);
    }
    return volume;
}

void onSuccess(pa_context*, int success, void* succeeded) {
    *static_cast<bool*>(succeeded) = success != 0;
}

}  // namespace

// One connection to the server with its own main loop, run only while a call waits.
class PulseSystemMixer::Connection {
public:
    // Connects to the server libpulse is configured for; null with `error` set when none answers.
    static std::unique_ptr<Connection> open(QString& error) {
        std::unique_ptr<Connection> connection(new Connection);
        connection->loop_.reset(pa_mainloop_new());
        if (connection->loop_ == nullptr) {
            error = QStringLiteral("no main loop");
            return nullptr;
        }
        connection->context_.reset(pa_context_new(pa_mainloop_get_api(connection->loop_.get()), "Orvia"));
        pa_context* context = connection->context();
        if (context == nullptr) {
            error = QStringLiteral("no context");
            return nullptr;
        }
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            error = connection->errorText();
            return nullptr;
        }
        const bool settled = connection->runUntil([context] {
            const pa_context_state_t state = pa_context_get_state(context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
        if (!settled) {
            error = noAnswerText();
            return nullptr;
        }
        if (pa_context_get_state(context) != PA_CONTEXT_READY) {
            error = connection->errorText();
            return nullptr;
        }
        return connection;
    }

    pa_context* context() const { return context_.get(); }

    // Whether the server is still there: what it sent since the last call is read first,
    // so a server that went away in between is noticed.
    bool stillReady() {
        pa_mainloop_iterate(loop_.get(), 0, nullptr);
        return pa_context_get_state(context()) == PA_CONTEXT_READY;
    }

    // Waits for `started` to end. False, with `error` set, when it could not be started,
    // failed or was not answered in time; an unanswered operation is cancelled, so that
    // its callback never runs afterwards.
    bool finish(pa_operation* started, QString& error) {
        if (started == nullptr) {
            error = errorText();
            return false;
        }
        const std::unique_ptr<pa_operation, OperationRelease> operation(started);
        if (!runUntil([started] { return pa_operation_get_state(started) != PA_OPERATION_RUNNING; })) {
            pa_operation_cancel(started);
            error = noAnswerText();
            return false;
        }
        if (pa_operation_get_state(started) != PA_OPERATION_DONE) {
            error = errorText();
            return false;
        }
        return true;
    }

    QString errorText() const { return QString::fromUtf8(pa_strerror(pa_context_errno(context()))); }

private:
    Connection() = default;

    // Runs the loop until `done` holds; false when the time is up or the loop fails.
    bool runUntil(const std::function<bool()>& done) {
        const QDeadlineTimer deadline(kAnswerTimeout);
        while (!done()) {
            const qint64 remainingMs = deadline.remainingTime();
            if (remainingMs <= 0 || pa_mainloop_prepare(loop_.get(), int(remainingMs * 1000)) < 0 ||
                pa_mainloop_poll(loop_.get()) < 0 || pa_mainloop_dispatch(loop_.get()) < 0) {
                return false;
            }
        }
        return true;
    }

    // Declared in this order so that the context goes before its loop.
    std::unique_ptr<pa_mainloop, MainloopFree> loop_;
    std::unique_ptr<pa_context, ContextRelease> context_;
};

PulseSystemMixer::PulseSystemMixer() = default;

PulseSystemMixer::~PulseSystemMixer() = default;

PulseSystemMixer::Connection* PulseSystemMixer::connected() {
    if (connection_ != nullptr && connection_->stillReady()) {
        return connection_.get();
    }
    connection_.reset();
    QString error;
    connection_ = Connection::open(error);
    if (connection_ == nullptr) {
        reportFailure(QStringLiteral("no sound server: %1").arg(error));
    }
    return connection_.get();
}

void PulseSystemMixer::reportFailure(const QString& what) {
    if (!failureReported_) {
        failureReported_ = true;
        qCWarning(lcMixer).noquote() << what << "- the system sound stays as it is";
    }
}

bool PulseSystemMixer::available() {
    return connected() != nullptr;
}

std::optional<PulseSinkState> PulseSystemMixer::defaultSink(const char* purpose) {
    Connection* connection = connected();
    if (connection == nullptr) {
        return std::nullopt;
    }
    PulseSinkState sink;
    QString error;
    const bool answered = connection->finish(
        pa_context_get_sink_info_by_name(connection->context(), kDefaultSink, onSinkInfo, &sink), error);
    if (!answered || !sink.found) {
        reportFailure(QStringLiteral("cannot read the %1 of the default output: %2")
                          .arg(QLatin1String(purpose), answered ? connection->errorText() : error));
        connection_.reset();  // the next call starts from a fresh connection, whatever went wrong with this one
        return std::nullopt;
    }
    return sink;
}

std::optional<bool> PulseSystemMixer::muted() {
    const std::optional<PulseSinkState> sink = defaultSink("mute");
    return sink ? std::optional<bool>(sink->mute) : std::nullopt;
}

std::optional<ChannelVolumes> PulseSystemMixer::volume() {
    const std::optional<PulseSinkState> sink = defaultSink("volume");
    return sink ? std::optional<ChannelVolumes>(sidesOf(*sink)) : std::nullopt;
}

bool PulseSystemMixer::setVolume(ChannelVolumes volumes) {
    const std::optional<PulseSinkState> sink = defaultSink("volume");
    if (!sink) {
        return false;
    }
    const pa_cvolume wanted = withSides(*sink, volumes);
    return request(QStringLiteral("set the volume of"), [&wanted](pa_context* context, bool& succeeded) {
        return pa_context_set_sink_volume_by_name(context, kDefaultSink, &wanted, onSuccess, &succeeded);
    });
}

bool PulseSystemMixer::setMuted(bool mute) {
    return request(
        mute ? QStringLiteral("mute") : QStringLiteral("unmute"), [mute](pa_context* context, bool& succeeded) {
            return pa_context_set_sink_mute_by_name(context, kDefaultSink, mute ? 1 : 0, onSuccess, &succeeded);
        });
}

bool PulseSystemMixer::request(const QString& what,
                               const std::function<pa_operation*(pa_context*, bool& succeeded)>& start) {
    Connection* connection = connected();
    if (connection == nullptr) {
        return false;
    }
    bool succeeded = false;
    QString error;
    const bool answered = connection->finish(start(connection->context(), succeeded), error);
    if (!answered || !succeeded) {
        reportFailure(
            QStringLiteral("cannot %1 the default output: %2").arg(what, answered ? connection->errorText() : error));
        connection_.reset();
        return false;
    }
    return true;
}

// A connection of its own on a thread of libpulse's that stays open and hands every
// change of a sink to the thread that started the watch, through its event loop.
class PulseSystemMixer::Watch {
public:
    explicit Watch(std::function<void()> changed) : changed_(std::move(changed)) {
        loop_.reset(pa_threaded_mainloop_new());
        if (loop_ == nullptr) {
            return;
        }
        context_.reset(pa_context_new(pa_threaded_mainloop_get_api(loop_.get()), "Orvia"));
        if (context_ == nullptr) {
            return;
        }
        pa_context_set_state_callback(context_.get(), onState, nullptr);
        pa_context_set_subscribe_callback(context_.get(), onEvent, this);
        if (pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            pa_threaded_mainloop_start(loop_.get()) < 0) {
            qCInfo(lcMixer) << "no sound server to watch:" << pa_strerror(pa_context_errno(context_.get()));
        }
    }
    // The loop's thread ends before the context goes, so no callback runs afterwards; a
    // change already handed over is dropped with the receiver.
    ~Watch() {
        if (loop_ != nullptr) {
            pa_threaded_mainloop_stop(loop_.get());
        }
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

private:
    struct ThreadedMainloopFree {
        void operator()(pa_threaded_mainloop* loop) const { pa_threaded_mainloop_free(loop); }
    };

    static void onState(pa_context* context, void*) {
        if (pa_context_get_state(context) == PA_CONTEXT_READY) {
            // The server's events also tell when another sink becomes the default.
            pa_operation* subscribing = pa_context_subscribe(
                context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr,
                nullptr);
            if (subscribing != nullptr) {
                pa_operation_unref(subscribing);
            }
        }
    }

    static void onEvent(pa_context*, pa_subscription_event_type_t type, uint32_t, void* self) {
        if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_CHANGE) {
            auto* watch = static_cast<Watch*>(self);
            QMetaObject::invokeMethod(&watch->receiver_, watch->changed_, Qt::QueuedConnection);
        }
    }

    std::function<void()> changed_;
    QObject receiver_;  // lives in the thread that started the watch
    // Declared in this order so that the context goes before its loop.
    std::unique_ptr<pa_threaded_mainloop, ThreadedMainloopFree> loop_;
    std::unique_ptr<pa_context, ContextRelease> context_;
};

void PulseSystemMixer::watchChanges(std::function<void()> changed) {
    watch_.reset();
    if (changed) {
        watch_ = std::make_unique<Watch>(std::move(changed));
    }
}

}  // namespace orvia
