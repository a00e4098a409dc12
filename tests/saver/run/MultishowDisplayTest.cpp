#include "saver/run/MultishowDisplay.h"

#include "platform/ScriptedDialogService.h"
#include "saver/effects/DisplayStage.h"
#include "saver/imaging/TIEFunctions.h"
#include "saver/run/CaptionBuilder.h"
#include "saver/run/FilePresenter.h"
#include "saver/run/ImageView.h"
#include "saver/run/MultishowView.h"
#include "saver/run/RunFlags.h"
#include "saver/run/Slideshow.h"
#include "saver/run/TfrmExFormats.h"
#include "saver/settings/TSettings.h"
#include "tests/saver/run/PresenterDoubles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPainter>

namespace orvia {
namespace {

using test::NoCaptionFacts;
using test::StillTimer;

// The steps of a multishow slideshow through the file presenter, on a view of 430 × 330
// pixels: a 2 × 2 grid of 200 × 150 cells.
class MultishowDisplayTest : public ::testing::Test, public FilePresenterHost {
protected:
    MultishowDisplayTest() {
        settings.SSMultiHorz = 2;
        settings.SSMultiVert = 2;
        settings.MultiShowShadow = false;
        settings.BackgroundColour = 0x000000;
        settings.BackgroundColour2 = 0x000000;
        view.resize(430, 330);
        view.show();
        flags.slideshowActive = true;
    }

    void step(const QString& fullName, TMediaKind kind = mkImage) {
        record = TFileRecord{};
        record.FullName = fullName;
        record.Filename = QFileInfo(fullName).fileName();
        record.Extension = FileExtension::of(fullName);
        record.Path = QFileInfo(fullName).absolutePath() + QLatin1Char('/');
        record.Kind = kind;
        presenter.ShowFile(true);
    }

    // A photo of one colour, large enough that a cell needs it reduced.
    QString photo(const QString& name, const QColor& colour, QSize size = {800, 600}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    MultishowView& grid() { return *presenter.exFormats()->multiView(); }
    QImage screen() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QColor cellColour(int cell) { return screen().pixelColor(grid().cellRect(cell).center()); }

    // FilePresenterHost
    ImageView& targetView() override { return *target; }
    bool fullScreenRunning() override { return true; }
    int fileCount() override { return 1; }
    TFileRecord& currentFile() override { return record; }
    const DisplayStage& displayStage() override { return StageFor(DisplayMode::Multishow); }
    void setCaptions(const QString& top, const QString& bottom) override { captions = {top, bottom}; }
    void showWarning(const QString&) override {}
    void hideWarningAndCaptions() override {}
    void fileChanged() override {}

    QString folder = test::freshFolder(QStringLiteral("multishow"));
    TSettings settings;
    RunFlags flags;
    StillTimer timer;
    Slideshow slideshow{settings, flags, timer, timer, [](int) { return 0; }};
    TIEFunctions images;
    NoCaptionFacts facts;
    ImageView view;
    ImageView* target = &view;
    TFileRecord record;
    CaptionTexts captions{QStringLiteral("untouched"), QString()};
    ScriptedDialogService dialogs;
    DialogService::Override guard{dialogs};
    FilePresenter presenter{settings, flags, slideshow, images, facts, *this, QString(), [](int) { return 0; }};
};

TEST_F(MultishowDisplayTest, PhotosFillTheGridOverTheViewAndAVideoChangesNothing) {
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    step(photo("p0.png", colours[0]));
    ASSERT_NE(presenter.exFormats(), nullptr);
    EXPECT_TRUE(grid().isVisible()) << "the grid lies over the view";
    EXPECT_EQ(grid().geometry(), view.rect());
    EXPECT_EQ(grid().cellRect(3), QRect(220, 170, 200, 150));
    step(photo("p1.png", colours[1]));
    const QImage beforeVideo = screen();
    step(QDir(folder).filePath("clip.avi"), mkVideo);
    EXPECT_EQ(screen(), beforeVideo) << "a video step leaves the grid as it was";
    EXPECT_TRUE(flags.mediaFinished) << "the step counts as shown: the timer does not wait for a track";
    EXPECT_FALSE(flags.fastAdvance);
    for (int i = 2; i < 5; ++i) {
        step(photo(QStringLiteral("p%1.png").arg(i), colours[i]));
    }
    EXPECT_EQ(cellColour(0), colours[4]) << "the fifth photo replaces the oldest";
    for (int cell = 1; cell < 4; ++cell) {
        EXPECT_EQ(cellColour(cell), colours[cell]) << "cell " << cell;
    }
    EXPECT_EQ(captions.top, QStringLiteral("untouched")) << "grid steps build no captions";
    // A 4:3 photo fills the width of a 200 × 150 cell and none of the spacing.
    EXPECT_EQ(screen().pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(screen().pixelColor(10, 10), colours[4]);
}

// A cell never costs a full-size decode: a large JPEG is read at the reduction that still
// covers twice the cell (200 × 150 here).
TEST_F(MultishowDisplayTest, PhotosAreDecodedForTheCellNotAtFullSize) {
    QImage large(4000, 3000, QImage::Format_RGB32);
    large.fill(Qt::cyan);
    const QString file = QDir(folder).filePath("large.jpg");
    ASSERT_TRUE(large.save(file, "JPG"));
    step(file);
    EXPECT_EQ(record.LoadScale, 8) << "4000 / 8 = 500 still covers the 400 wanted";
    EXPECT_EQ(grid().cellImage(0).size(), QSize(200, 150));
    EXPECT_LT(cellColour(0).red(), 16) << "the cyan photo is in its cell";
    EXPECT_GT(cellColour(0).green(), 240);
}

TEST_F(MultishowDisplayTest, APhotoThatCannotBeReadKeepsItsCellBlankAndMovesOnFast) {
    step(photo("p0.png", Qt::red));
    const QString broken = QDir(folder).filePath("broken.png");
    test::writeFile(broken, "not a picture");
    step(broken);
    EXPECT_TRUE(flags.fastAdvance);
    EXPECT_EQ(grid().cellCount(), 2);
    EXPECT_EQ(cellColour(1), QColor(Qt::black)) << "the new cell stays blank";
    step(photo("p2.png", Qt::green));
    EXPECT_EQ(cellColour(2), QColor(Qt::green));
}

TEST_F(MultishowDisplayTest, TheLatestPhotoIsFramedInRedWhenAsked) {
    settings.ShowPositionInMultiShow = true;
    step(photo("p0.png", Qt::white));
    step(photo("p1.png", Qt::white));
    const QImage shot = screen();
    const QRect cell = grid().cellRect(1);
    for (const QPoint& frame : {QPoint(cell.center().x(), cell.top() - 2), QPoint(cell.left() - 2, cell.center().y()),
                                QPoint(cell.right() + 2, cell.center().y())}) {
        EXPECT_EQ(shot.pixelColor(frame), QColor(Qt::red)) << frame.x() << "," << frame.y();
    }
    EXPECT_EQ(shot.pixelColor(cell.center()), QColor(Qt::white)) << "the frame covers nothing of the photo";
    const QRect older = grid().cellRect(0);
    EXPECT_EQ(shot.pixelColor(older.center().x(), older.top() - 2), QColor(Qt::black)) << "only the latest cell";

    settings.ShowPositionInMultiShow = false;
    presenter.multishow().markForRebuild();
    step(photo("p2.png", Qt::white));
    EXPECT_EQ(screen().pixelColor(cell.center().x(), grid().cellRect(0).top() - 2), QColor(Qt::black));
}

// The shadow falls right and below the photo; on a black background it is there but unseen.
TEST_F(MultishowDisplayTest, TheShadowDarkensTheBackgroundBesideThePhoto) {
    settings.MultiShowShadow = true;
    settings.BackgroundColour = 0xFFFFFF;
    settings.BackgroundColour2 = 0xFFFFFF;
    step(photo("p0.png", Qt::white, {200, 150}));
    const QRect cell = grid().cellRect(0);
    const QImage lit = screen();
    EXPECT_LT(qGray(lit.pixel(cell.right() + 2, cell.center().y())), 230) << "shadow to the right";
    EXPECT_LT(qGray(lit.pixel(cell.center().x(), cell.bottom() + 2)), 230) << "shadow below";
    EXPECT_EQ(lit.pixelColor(cell.left() - 2, cell.center().y()), QColor(Qt::white)) << "none to the left";

    settings.BackgroundColour = 0x000000;
    settings.BackgroundColour2 = 0x000000;
    presenter.multishow().markForRebuild();
    step(photo("p1.png", Qt::white, {200, 150}));
    EXPECT_EQ(screen().pixelColor(cell.right() + 2, cell.center().y()), QColor(Qt::black));
}

TEST_F(MultishowDisplayTest, ATextureIsTiledBehindTheCellsAndOneThatCannotBeReadKeepsTheLast) {
    QImage texture(16, 16, QImage::Format_RGB32);
    texture.fill(QColor(120, 80, 40));
    const QString textureFile = QDir(folder).filePath("wood.png");
    ASSERT_TRUE(texture.save(textureFile, "PNG"));
    settings.MultiShowBGFile = textureFile;
    step(photo("p0.png", Qt::red));
    EXPECT_EQ(screen().pixelColor(425, 325), QColor(120, 80, 40)) << "the texture fills the spacing";

    settings.MultiShowBGFile = QDir(folder).filePath("missing.png");
    presenter.multishow().markForRebuild();
    step(photo("p1.png", Qt::red));
    EXPECT_EQ(screen().pixelColor(425, 325), QColor(120, 80, 40));

    settings.MultiShowBGFile.clear();
    presenter.multishow().markForRebuild();
    step(photo("p2.png", Qt::red));
    EXPECT_EQ(screen().pixelColor(425, 325), QColor(Qt::black)) << "no texture: the plain background";
}

TEST_F(MultishowDisplayTest, StoppingEmptiesAndHidesTheGridAndANewRunStartsEmptyAtItsNewSize) {
    step(photo("p0.png", Qt::red));
    step(photo("p1.png", Qt::green));
    presenter.hidemultiss();
    EXPECT_FALSE(presenter.exFormats()->isVisible());
    EXPECT_EQ(grid().cellCount(), 0);

    settings.SSMultiHorz = 1;
    settings.SSMultiVert = 1;
    presenter.multishow().markForRebuild();
    step(photo("p2.png", Qt::blue));
    EXPECT_EQ(grid().cellCount(), 1);
    EXPECT_EQ(grid().cellRect(0), QRect(10, 10, 410, 310));
    EXPECT_EQ(cellColour(0), QColor(Qt::blue));
}

// The configuration window's preview and the full-screen view take turns while a grid plays:
// the grid follows to the other view and starts there afresh at that view's size.
TEST_F(MultishowDisplayTest, TheGridMovesToTheOtherViewAndIsBuiltAfreshThere) {
    step(photo("p0.png", Qt::red));
    step(photo("p1.png", Qt::green));
    ImageView other;
    other.resize(230, 170);
    other.show();
    target = &other;
    step(photo("p2.png", Qt::blue));
    EXPECT_EQ(presenter.exFormats()->parentWidget(), &other);
    EXPECT_EQ(grid().cellCount(), 1);
    EXPECT_EQ(grid().cellRect(0), QRect(10, 10, 100, 70));
    EXPECT_EQ(other.grab().toImage().pixelColor(grid().cellRect(0).center()), QColor(Qt::blue));
    target = &view;
}

TEST_F(MultishowDisplayTest, TheViewsCaptionsAreDrawnOverTheWholeGrid) {
    QRect drawnOver;
    view.onDrawCanvas = [&](QPainter&, const QRect& area) { drawnOver = area; };
    step(photo("p0.png", Qt::red));
    grid().grab();
    EXPECT_EQ(drawnOver, QRect(0, 0, 430, 330));
}

}  // namespace
}  // namespace orvia
