#pragma once

#include "saver/library/ImageFormatSource.h"

namespace orvia {

// The image formats of the installed Qt image plug-ins, for as long as the image
// services of the program do not provide their own.
class QtImageFormatSource final : public ImageFormatSource {
public:
    QString readableImageList() const override;
    QString falseExtensions() const override { return falseExtensions_; }
    void setFalseExtensions(const QString& list) override { falseExtensions_ = list; }

private:
    QString falseExtensions_;
};

}  // namespace orvia
