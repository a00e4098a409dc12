#pragma once

#include "platform/UrlOpener.h"

#include <QList>

namespace orvia {

// A browser for tests: it records every address it is asked to open and opens it, unless
// it is told to fail.
class RecordingUrlOpener final : public UrlOpener {
public:
    // Every later request fails with `reason`; an empty reason opens them again.
    void failWith(const QString& reason) { failure_ = reason; }
    const QList<QUrl>& openedUrls() const { return opened_; }

    QString open(const QUrl& url) override {
        opened_.append(url);
        return failure_;
    }

private:
    QString failure_;
    QList<QUrl> opened_;
};

}  // namespace orvia
