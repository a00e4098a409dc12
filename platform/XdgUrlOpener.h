#pragma once

#include "platform/UrlOpener.h"

namespace orvia {

// Opens addresses with xdg-open, which picks the user's browser on every desktop. The
// address reaches it as one argument, in its encoded form, so no character of a folder
// name is ever read as anything but part of the address.
class XdgUrlOpener final : public UrlOpener {
public:
    QString open(const QUrl& url) override;
};

}  // namespace orvia
