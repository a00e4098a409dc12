#pragma once

#include <QObject>
#include <functional>

namespace orvia {

// Calls a handler each time the event queue of the creating thread has become
// empty, right before the thread would wait for more. Nothing runs while the
// program is idle: no polling timer, no busy loop. A handler that returns false
// ("not done") is called once more after any events that arrived meanwhile.
// The handler is not re-entered from event loops it opens itself.
class IdleHook final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    explicit IdleHook(Handler handler, QObject* parent = nullptr);

    // Makes the event dispatcher report an empty queue only when it is empty; to be
    // called before the application object exists.
    static void PrepareEventDispatcher();

protected:
    bool event(QEvent* event) override;

private:
    void queueBecameEmpty();

    Handler handler_;
    bool running_ = false;
    bool wakePending_ = false;
};

}  // namespace orvia
