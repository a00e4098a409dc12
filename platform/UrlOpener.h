#pragma once

#include <QString>
#include <QUrl>

namespace orvia {

// Hands an address (a web page, a file URL of a local page) to the user's browser. Tests
// put their own in place to see what would be opened without starting a browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Starts the browser on `url`; the system's reason when it cannot be started, empty
    // when it was.
    virtual QString open(const QUrl& url) = 0;

    // The opener in use: the desktop's unless a test installed its own.
    static UrlOpener& current();

    // Puts `opener` in place for as long as the override lives.
    class Override {
    public:
        explicit Override(UrlOpener& opener);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        UrlOpener* previous_;
    };
};

}  // namespace orvia
