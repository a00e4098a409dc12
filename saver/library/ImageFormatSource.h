#pragma once

#include <QString>

namespace orvia {

// What the image services tell the media library about the pictures they can open.
// Both lists are extension lists in the "*.JPG;*.GIF;" form.
class ImageFormatSource {
public:
    virtual ~ImageFormatSource() = default;

    // The extensions the image services can decode; always holds "*.ICO;".
    virtual QString readableImageList() const = 0;

    // Extensions under which pictures of a known format are stored with an extension
    // of their own; such files are loaded by their content. Empty until someone sets it.
    virtual QString falseExtensions() const = 0;
    virtual void setFalseExtensions(const QString& list) = 0;
};

}  // namespace orvia
