#include "saver/media/MediaErrorText.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(MediaErrorText, UnreadableContentIsToldByTheFilesKind) {
    const QString folder = test::freshFolder(QStringLiteral("media-errors"));
    const QString video = folder + QStringLiteral("/clip.avi");
    const QString unknown = folder + QStringLiteral("/clip.orviax");
    test::writeFile(video, "noise");
    test::writeFile(unknown, "noise");

    EXPECT_EQ(MediaErrorText::message(QMediaPlayer::ResourceError,
                                      QStringLiteral("Could not determine type of stream."), video),
              QStringLiteral("This does not appear to be a valid AVI file"));
    EXPECT_EQ(MediaErrorText::message(QMediaPlayer::FormatError, QStringLiteral("x"), video),
              QStringLiteral("This does not appear to be a valid AVI file"));
    EXPECT_EQ(MediaErrorText::message(QMediaPlayer::ResourceError, QStringLiteral("x"), unknown),
              QStringLiteral("Windows is unable to locate a driver for this file type"));
}

TEST(MediaErrorText, OtherFailuresKeepThePlayersWords) {
    const QString missing = test::freshFolder(QStringLiteral("media-missing")) + QStringLiteral("/gone.wav");
    EXPECT_EQ(MediaErrorText::message(QMediaPlayer::ResourceError, QStringLiteral("Resource not found."), missing),
              QStringLiteral("Resource not found."));
    EXPECT_EQ(MediaErrorText::message(QMediaPlayer::AccessDeniedError, QStringLiteral("Access denied"), missing),
              QStringLiteral("Access denied"));
}

TEST(MediaErrorText, LoadErrorTextPutsTheMessageBelowTheFile) {
    EXPECT_EQ(MediaErrorText::loadErrorText(QStringLiteral("/m/a.avi"), QStringLiteral("Bad")),
              QStringLiteral("Error Loading /m/a.avi:\n\nBad"));
}

}  // namespace
}  // namespace orvia
