#include "saver/imaging/TextDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orvia {

namespace {

// The text laid out in lines for one width, as the drawing and the measuring share it.
class TextBlock {
public:
    TextBlock(const QString& text, const QFont& font, int width, const ShadowTextStyle& style)
        : layout_(prepared(text, font, style), font), metrics_(font) {
        QTextOption option(alignmentFlag(style.alignment));
        option.setWrapMode(!style.multiLine    ? QTextOption::NoWrap
                           : style.endEllipsis ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                               : QTextOption::WordWrap);
        layout_.setTextOption(option);
        layout_.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            line.setLineWidth(std::max(width, 0));
            line.setPosition(QPointF(0, y));
            y += line.height();
            width_ = std::max(width_, line.naturalTextWidth());
        }
        layout_.endLayout();
        height_ = y;
    }

    int height() const { return static_cast<int>(std::ceil(height_)); }
    int width() const { return static_cast<int>(std::ceil(width_)); }
    int lineHeight() const { return std::max(1, static_cast<int>(std::ceil(metrics_.height()))); }

    // Draws the lines that fit in `box` (all of them when they overflow without an
    // ellipsis, clipped to the box); returns the height drawn. With an ellipsis the last
    // line that fits ends in "…" when more text follows or it is wider than the box.
    int draw(QPainter& canvas, const QRect& box, bool endEllipsis, TextAlignment alignment) const {
        if (layout_.lineCount() == 0) {
            return 0;
        }
        canvas.save();
        canvas.setClipRect(box, Qt::IntersectClip);
        const int fitting = std::max(1, box.height() / lineHeight());
        const int last = std::min(layout_.lineCount(), fitting) - 1;
        const bool cut =
            endEllipsis && (layout_.lineCount() > fitting || layout_.lineAt(last).naturalTextWidth() > box.width());
        const int drawn = cut ? last : layout_.lineCount();
        for (int i = 0; i < drawn; ++i) {
            layout_.lineAt(i).draw(&canvas, box.topLeft());
        }
        if (cut) {
            drawElidedLine(canvas, box, layout_.lineAt(drawn), alignment);
        }
        canvas.restore();
        const qreal bottom = cut ? layout_.lineAt(drawn).rect().bottom() : height_;
        return std::min(static_cast<int>(std::ceil(bottom)), box.height());
    }

private:
    static Qt::Alignment alignmentFlag(TextAlignment alignment) {
        switch (alignment) {
        case TextAlignment::Right: return Qt::AlignRight;
        case TextAlignment::Centred: return Qt::AlignHCenter;
        case TextAlignment::Left: break;
        }
        return Qt::AlignLeft;
    }

    static QString prepared(QString text, const QFont& font, const ShadowTextStyle& style) {
        text.remove(u'\r');
        text.replace(u'\n', style.multiLine ? QChar(QChar::LineSeparator) : QChar(u' '));
        if (font.italic()) {
            text += u' ';  // room for the slant of the last letter
        }
        return text;
    }

    // The last visible line with the rest of the text folded into it and cut with "…".
    void drawElidedLine(QPainter& canvas, const QRect& box, const QTextLine& line, TextAlignment alignment) const {
        QString rest = layout_.text().mid(line.textStart());
        rest.replace(QChar(QChar::LineSeparator), u' ');
        const QString elided = metrics_.elidedText(rest, Qt::ElideRight, box.width());
        const qreal textWidth = metrics_.horizontalAdvance(elided);
        qreal x = box.left();
        if (alignment == TextAlignment::Right) {
            x = box.left() + box.width() - textWidth;
        } else if (alignment == TextAlignment::Centred) {
            x = box.left() + (box.width() - textWidth) / 2;
        }
        canvas.drawText(QPointF(x, box.top() + line.y() + line.ascent()), elided);
    }

    QTextLayout layout_;
    QFontMetricsF metrics_;
    qreal width_ = 0;
    qreal height_ = 0;
};

QFont fontFor(const QPainter& canvas, const ShadowTextStyle& style) {
    QFont font = canvas.font();
    if (style.applyFont) {
        font = QFont(style.fontName);
        font.setPointSize(style.fontSize);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        font.setUnderline(style.underline);
    }
    if (!style.antialias) {
        font.setStyleStrategy(QFont::NoAntialias);
    }
    return font;
}

// Centres the text block in `rect` as the caption lines need it: horizontally for
// centred text, vertically by the measured height cut to what the rectangle holds.
QRect centredBox(QRect rect, const TextBlock& measured, const ShadowTextStyle& style) {
    if (style.alignment == TextAlignment::Centred) {
        rect.setLeft(rect.left() + std::max(0, (rect.width() - measured.width()) / 2));
        rect.setWidth(measured.width());
    }
    int textHeight = measured.height();
    if (textHeight > rect.height()) {
        textHeight =
            style.endEllipsis ? measured.lineHeight() * (rect.height() / measured.lineHeight()) + 1 : rect.height();
    }
    rect.moveTop(rect.top() + std::max(0, (rect.height() - textHeight) / 2));
    rect.setHeight(textHeight);
    return rect;
}

}  // namespace

int DrawShadowText(QPainter& canvas, const QRect& rect, const QString& text, const ShadowTextStyle& style) {
    canvas.save();
    canvas.setFont(fontFor(canvas, style));
    const QColor fontColour = style.applyFont ? ColorToQColor(style.fontColour) : canvas.pen().color();
    QRect box = rect;
    if (style.centreVertically || style.measureOnly) {
        const QRect measureBox = rect.adjusted(0, 0, -style.shadowDepth, -style.shadowDepth);
        const TextBlock measured(text, canvas.font(), measureBox.width(), style);
        if (style.measureOnly) {
            canvas.restore();
            return measured.height() + style.shadowDepth;
        }
        box = centredBox(rect, measured, style);
    }
    const TextBlock block(text, canvas.font(), box.width(), style);
    if (style.backColour != clNone) {
        canvas.fillRect(box, ColorToQColor(style.backColour));
    }
    if (style.shadowDepth > 0 && style.shadowColour != clNone) {
        canvas.setPen(ColorToQColor(style.shadowColour));
        for (int step = 1; step <= style.shadowDepth; ++step) {
            block.draw(canvas, box.translated(step, step), style.endEllipsis, style.alignment);
        }
    }
    canvas.setPen(fontColour);
    const int height = block.draw(canvas, box, style.endEllipsis, style.alignment);
    canvas.restore();
    return height;
}

}  // namespace orvia
