#pragma once

#include <QString>
#include <QStringList>

namespace orvia::test {

// The files of a data folder the save-churn helper writes, and what each holds in a
// given generation, shared by the helper and the test that checks what it left.
class SaveChurnFolder {
public:
    static constexpr int kStoreValues = 100;
    static constexpr int kFavorites = 300;
    static constexpr int kHistory = 6;
    static constexpr int kLastingDescriptions = 200;
    static inline const QString kStoreKey = QStringLiteral("SOFTWARE\\Dovrel\\Orvia");
    static inline const QString kChangingPhoto = QStringLiteral("/photos/changing.jpg");

    // `path` ends without "/".
    explicit SaveChurnFolder(QString path) : path_(std::move(path) + u'/') {}

    const QString& path() const { return path_; }
    QString store() const { return path_ + QStringLiteral("registry.db"); }
    QString favoritesList() const { return path_ + QStringLiteral("Favorites.fvt"); }
    QString history() const { return path_ + QStringLiteral("bkmklist.dat"); }

    static QString storeValueName(int index) { return QStringLiteral("Value%1").arg(index); }

    static QStringList favorites(qint64 generation) {
        QStringList entries;
        for (int index = 0; index < kFavorites; ++index)
            entries << QStringLiteral("/photos/generation %1/photo %2.jpg").arg(generation).arg(index);
        return entries;
    }
    static QStringList history(qint64 generation) {
        QStringList entries;
        for (int index = 0; index < kHistory; ++index)
            entries << QStringLiteral("/lists/generation %1/list %2.fvt").arg(generation).arg(index);
        return entries;
    }

    static QStringList changingDescription(qint64 generation) {
        return {QStringLiteral("Generation %1").arg(generation), QStringLiteral("written, \"quoted\", whole")};
    }
    static QString lastingPhoto(int index) { return QStringLiteral("/photos/lasting/%1.jpg").arg(index); }
    static QStringList lastingDescription(int index) { return {QStringLiteral("Lasting description %1").arg(index)}; }

private:
    QString path_;
};

}  // namespace orvia::test
