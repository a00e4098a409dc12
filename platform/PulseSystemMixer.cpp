#include "platform/PulseSystemMixer.h"

#include "platform/PlatformLog.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <QDeadlineTimer>
#include <chrono>
#include <functional>

namespace orvia {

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

void onSinkInfo(pa_context*, const pa_sink_info* info, int, void* mute) {
    if (info != nullptr) {
        *static_cast<std::optional<bool>*>(mute) = info->mute != 0;
    }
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

std::optional<bool> PulseSystemMixer::muted() {
    Connection* connection = connected();
    if (connection == nullptr) {
        return std::nullopt;
    }
    std::optional<bool> mute;
    QString error;
    const bool answered = connection->finish(
        pa_context_get_sink_info_by_name(connection->context(), kDefaultSink, onSinkInfo, &mute), error);
    if (!answered || !mute) {
        reportFailure(QStringLiteral("cannot read the mute of the default output: %1")
                          .arg(answered ? connection->errorText() : error));
        connection_.reset();  // the next call starts from a fresh connection, whatever went wrong with this one
        return std::nullopt;
    }
    return mute;
}

bool PulseSystemMixer::setMuted(bool mute) {
    Connection* connection = connected();
    if (connection == nullptr) {
        return false;
    }
    bool succeeded = false;
    QString error;
    const bool answered = connection->finish(
        pa_context_set_sink_mute_by_name(connection->context(), kDefaultSink, mute ? 1 : 0, onSuccess, &succeeded),
        error);
    if (!answered || !succeeded) {
        reportFailure(QStringLiteral("cannot %1 the default output: %2")
                          .arg(mute ? QStringLiteral("mute") : QStringLiteral("unmute"),
                               answered ? connection->errorText() : error));
        connection_.reset();
        return false;
    }
    return true;
}

}  // namespace orvia
