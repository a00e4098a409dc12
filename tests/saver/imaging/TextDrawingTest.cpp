#include "saver/imaging/TextDrawing.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace orvia {
namespace {

constexpr TColor kBlack = 0x000000;
constexpr TColor kRed = 0x0000FF;  // 00BBGGRR

ShadowTextStyle captionStyle() {
    ShadowTextStyle style;
    style.applyFont = true;
    style.fontName = "DejaVu Sans";
    style.fontSize = 12;
    style.fontColour = kBlack;
    style.antialias = false;
    style.endEllipsis = false;
    return style;
}

int lineHeight(const ShadowTextStyle& style) {
    QFont font(style.fontName);
    font.setPointSize(style.fontSize);
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    painter.setFont(font);
    return static_cast<int>(std::ceil(QFontMetricsF(painter.font()).height()));
}

// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

QRect boundsOfColour(const QImage& image, QRgb colour) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

class DrawShadowTextTest : public ::testing::Test {
protected:
    DrawShadowTextTest() : canvas(300, 200, QImage::Format_RGB32) { canvas.fill(Qt::white); }

    int draw(const QRect& rect, const QString& text, const ShadowTextStyle& style) {
        QPainter painter(&canvas);
        return DrawShadowText(painter, rect, text, style);
    }

    QImage canvas;
};

TEST_F(DrawShadowTextTest, MeasureOnlyGivesHeightPlusShadowAndDrawsNothing) {
    ShadowTextStyle style = captionStyle();
    style.measureOnly = true;
    style.shadowDepth = 3;
    style.shadowColour = kRed;
    style.backColour = kRed;
    const QImage before = canvas;
    EXPECT_EQ(draw(QRect(0, 0, 300, 200), "Holiday", style), lineHeight(style) + 3);
    EXPECT_EQ(draw(QRect(0, 0, 300, 200), "Holiday\nat the lake", style), 2 * lineHeight(style) + 3);
    EXPECT_EQ(canvas, before);
}

TEST_F(DrawShadowTextTest, MeasureWrapsToRectangleWidth) {
    ShadowTextStyle style = captionStyle();
    style.measureOnly = true;
    const QString words = "one two three four five six seven eight nine ten";
    const int wide = draw(QRect(0, 0, 1000, 200), words, style);
    const int narrow = draw(QRect(0, 0, 80, 200), words, style);
    EXPECT_EQ(wide, lineHeight(style));
    EXPECT_GT(narrow, 2 * lineHeight(style));
    style.multiLine = false;
    EXPECT_EQ(draw(QRect(0, 0, 80, 200), words, style), lineHeight(style));
}

TEST_F(DrawShadowTextTest, TallTextIsCutToWholeLinesOnlyWithEllipsis) {
    const QString manyLines = "a\nb\nc\nd\ne\nf\ng\nh";
    const QRect rect(0, 0, 300, lineHeight(captionStyle()) * 5 / 2);
    ShadowTextStyle style = captionStyle();
    style.centreVertically = true;
    EXPECT_EQ(draw(rect, manyLines, style), rect.height());
    style.endEllipsis = true;
    EXPECT_EQ(draw(rect, manyLines, style), 2 * lineHeight(style));
}

TEST_F(DrawShadowTextTest, SingleLineTooWideEndsInEllipsis) {
    ShadowTextStyle style = captionStyle();
    style.multiLine = false;
    style.endEllipsis = true;
    const QString text = "Wide words that do not fit";
    draw(QRect(0, 0, 90, 40), text, style);

    QImage expected(canvas.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    QFont font(style.fontName);
    font.setPointSize(style.fontSize);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font());
    const QString elided = metrics.elidedText(text, Qt::ElideRight, 90);
    ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
    painter.drawText(QPointF(0, metrics.ascent()), elided);
    painter.end();
    EXPECT_EQ(canvas, expected);
}

TEST_F(DrawShadowTextTest, ShadowIsSteppedBelowRightOfText) {
    ShadowTextStyle style = captionStyle();
    style.shadowDepth = 3;
    style.shadowColour = kRed;
    draw(QRect(10, 10, 200, 100), "I", style);
    const QRect text = boundsOfColour(canvas, qRgb(0, 0, 0));
    const QRect all = inkBounds(canvas);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(all.topLeft(), text.topLeft());
    EXPECT_EQ(all.bottomRight(), text.bottomRight() + QPoint(3, 3));
    EXPECT_FALSE(boundsOfColour(canvas, qRgb(255, 0, 0)).isEmpty());
}

TEST_F(DrawShadowTextTest, CentresBlockInRectangle) {
    ShadowTextStyle style = captionStyle();
    style.centreVertically = true;
    style.alignment = TextAlignment::Centred;
    const QRect rect(0, 0, 300, 200);
    draw(rect, "Centre", style);
    const QRect ink = inkBounds(canvas);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), rect.center().x(), 3);
    EXPECT_NEAR(ink.center().y(), rect.center().y(), lineHeight(style) / 2);
    EXPECT_GT(ink.top(), rect.top() + lineHeight(style));
}

TEST_F(DrawShadowTextTest, AmpersandIsDrawnAsCharacterAndBackgroundFillsText) {
    ShadowTextStyle style = captionStyle();
    style.backColour = kRed;
    const int height = draw(QRect(0, 0, 300, 200), "&", style);
    EXPECT_EQ(height, lineHeight(style));
    const QRect background = boundsOfColour(canvas, qRgb(255, 0, 0));
    EXPECT_EQ(background.top(), 0);
    EXPECT_GE(background.height(), height);
    EXPECT_FALSE(boundsOfColour(canvas, qRgb(0, 0, 0)).isEmpty());
}

}  // namespace
}  // namespace orvia
