#include "saver/library/MediaKind.h"

#include <QCoreApplication>
#include <array>

namespace orvia {

namespace {

struct KindRow {
    TMediaKind kind;
    int code;
    const char* name;
};

constexpr std::array<KindRow, 8> kKinds{{
    {mkImage, 1, QT_TRANSLATE_NOOP("TMediaKind", "Image file")},
    {mkText, 2, QT_TRANSLATE_NOOP("TMediaKind", "Text file")},
    {mkSound, 4, QT_TRANSLATE_NOOP("TMediaKind", "Sound file")},
    {mkVideo, 3, QT_TRANSLATE_NOOP("TMediaKind", "Video file")},
    {mkCommonWindows, 5, QT_TRANSLATE_NOOP("TMediaKind", "Common Windows file")},
    {mkCustom, 8, QT_TRANSLATE_NOOP("TMediaKind", "Custom file")},
    {mkOther, 9, QT_TRANSLATE_NOOP("TMediaKind", "Other file")},
    {mkUnknown, -1, QT_TRANSLATE_NOOP("TMediaKind", "Unknown file")},
}};

const KindRow& rowOf(TMediaKind kind) {
    for (const KindRow& row : kKinds) {
        if (row.kind == kind) {
            return row;
        }
    }
    return kKinds.back();
}

}  // namespace

int MediaKindToCode(TMediaKind kind) {
    return rowOf(kind).code;
}

TMediaKind MediaKindFromCode(int code) {
    for (const KindRow& row : kKinds) {
        if (row.code == code) {
            return row.kind;
        }
    }
    return mkUnknown;
}

QString MediaKindName(TMediaKind kind) {
    return QCoreApplication::translate("TMediaKind", rowOf(kind).name);
}

FileDisplay GetDisplayMode(TMediaKind kind) {
    switch (kind) {
    case mkImage: return FileDisplay::ImageView;
    case mkText: return FileDisplay::TextPanel;
    case mkSound:
    case mkVideo: return FileDisplay::MultimediaPanel;
    case mkCommonWindows: return FileDisplay::DocumentView;
    case mkCustom:
    case mkOther:
    case mkUnknown: break;
    }
    return FileDisplay::None;
}

}  // namespace orvia
