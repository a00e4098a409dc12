#pragma once

#include <QImage>
#include <QString>

namespace orvia {

// The pictures beside the effect names in the transition settings: resource
// 3000 + code - 1 of the program folder's resource file "KResrce.rcc". The file is
// registered on the first request and stays registered; a request while it is missing
// tries again. The last icon is kept, so asking for the same one again costs nothing.
class TransitionIcons {
public:
    static constexpr int kFirstResource = 3000;

    explicit TransitionIcons(QString programFolder);
    ~TransitionIcons();
    TransitionIcons(const TransitionIcons&) = delete;
    TransitionIcons& operator=(const TransitionIcons&) = delete;

    // The picture of resource `number`; a 1 x 1 picture with `found` false when the
    // file or the resource is missing.
    const QImage& icon(int number, bool* found = nullptr);
    static int ResourceOfCode(int code) { return kFirstResource + code - 1; }

private:
    bool registerLibrary();

    QString file_;
    bool registered_ = false;
    int cachedNumber_ = -1;
    QImage cached_;
};

}  // namespace orvia
