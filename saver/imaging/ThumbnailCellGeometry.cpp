#include "saver/imaging/ThumbnailCellGeometry.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>

namespace orvia {

namespace {

// The frame of a cell takes two pixels each way, the picture's own frame two more.
constexpr int kFrameAllowance = 2;
constexpr int kPictureAllowance = 4;

bool pictureLeft(const ThumbnailLook& look) {
    return look.ThumbnailPosition == _tpThumbLeft;
}

int sampleDateWidth(const QFontMetrics& metrics) {
    const QDateTime sample(QDate(2000, 12, 28), QTime(23, 59, 59));
    return metrics.horizontalAdvance(QLocale().toString(sample, QLocale::ShortFormat));
}

int textWidthOf(const ThumbnailLook& look, const QFontMetrics& metrics) {
    const int wide = metrics.horizontalAdvance(QStringLiteral("12345678901234567890"));
    switch (look.ThumbnailDisplay) {
    case _tdIcon: return look.FilenameTextWidth > 0 ? look.FilenameTextWidth : wide;
    case _tdImage: return wide;
    case _tdFullSize:
    case _tdHalfSize: break;
    }
    if (look.TextDisplay == _txNone) {
        return 0;
    }
    if (look.ThumbnailTextWidth > 0) {
        return look.ThumbnailTextWidth;
    }
    if (look.TextDisplay == _txMultilineDetails && (pictureLeft(look) || look.ThumbnailDisplay == _tdFullSize)) {
        return sampleDateWidth(metrics);
    }
    return pictureLeft(look) ? wide : metrics.horizontalAdvance(QStringLiteral("123456789012"));
}

int textHeightOf(const ThumbnailLook& look, const QFontMetrics& metrics) {
    const bool iconOrImageText =
        look.ThumbnailDisplay == _tdIcon || (look.ThumbnailDisplay == _tdImage && !pictureLeft(look));
    if (look.TextDisplay == _txNone && !iconOrImageText) {
        return 0;
    }
    const int line = std::max(metrics.boundingRect(QStringLiteral("1.gqT")).height(), metrics.height());
    if (look.TextDisplay == _txMultilineDetails) {
        return 3 * line + 2 * look.TextMargin;
    }
    return line;
}

}  // namespace

ThumbnailCellGeometry ComputeCellGeometry(const ThumbnailLook& look, const QFontMetrics& metrics, int clientWidth) {
    ThumbnailCellGeometry g;
    const bool icon = look.ThumbnailDisplay == _tdIcon;
    const bool left = pictureLeft(look);
    if (look.ImagesModeAsFilmStrip && look.ThumbnailDisplay == _tdImage) {
        g.spacing = look.CellSpacing + 6;
    } else {
        g.spacing = icon ? 1 : look.CellSpacing;
    }
    g.margin = icon ? 2 : look.CellPadding;
    g.textWidth = textWidthOf(look, metrics);
    g.textHeight = textHeightOf(look, metrics);
    const int textWidthPlus = g.textWidth + ((g.textWidth > 0 && (icon || left)) ? g.margin : 0);
    const int textHeightPlus = g.textHeight + ((g.textHeight > 0 && !icon && !left) ? g.margin : 0);
    const int s2 = 2 * g.spacing;
    const int p2 = 2 * look.CellPadding;

    switch (look.ThumbnailDisplay) {
    case _tdIcon:
        g.pictureBox = look.SmallIcon;
        g.cell =
            QSize(textWidthPlus + s2 + look.SmallIcon.width(), std::max(g.textHeight, look.SmallIcon.height()) + s2);
        if (look.TextDisplay == _txDisplayFields) {
            g.cell.setWidth(clientWidth);
        }
        return g;
    case _tdImage: {
        const int widthLimit = clientWidth - s2 - p2 - kPictureAllowance;
        g.pictureBox = QSize(std::max(1, std::min(look.ImageBox.width(), widthLimit)), look.ImageBox.height());
        const int text = left ? 0 : textHeightPlus;
        g.cell = QSize(clientWidth, text + s2 + p2 + g.pictureBox.height() + kPictureAllowance);
        return g;
    }
    case _tdFullSize:
    case _tdHalfSize: break;
    }
    const int divisor = look.ThumbnailDisplay == _tdHalfSize ? 2 : 1;
    g.pictureBox = QSize(look.ThumbnailWidth / divisor, look.ThumbnailHeight / divisor);
    const int tw = g.pictureBox.width();
    const int th = g.pictureBox.height();
    if (left) {
        g.cell = QSize(textWidthPlus + s2 + p2 + tw + kPictureAllowance,
                       std::max(g.textHeight, th + kFrameAllowance) + s2 + p2 + kFrameAllowance);
    } else {
        g.cell = QSize(std::max(g.textWidth, tw + kFrameAllowance) + s2 + p2 + kFrameAllowance,
                       textHeightPlus + s2 + p2 + th + kPictureAllowance);
    }
    return g;
}

}  // namespace orvia
