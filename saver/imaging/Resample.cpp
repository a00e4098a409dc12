#include "saver/imaging/Resample.h"

#include "saver/imaging/FitRoutines.h"
#include "saver/imaging/ImagingLog.h"
#include "saver/imaging/ResamplerLanczos3.h"

namespace orvia {

namespace {

// Tiny pictures (icons, thumbnails of thumbnails) look better hard-edged than blurred.
constexpr int kSmallestFilteredSide = 4;

QImage withWorkingPixelLayout(const QImage& picture, bool convert1Bit) {
    const bool oneBit = picture.depth() == 1;
    if (oneBit && !convert1Bit) {
        return picture;
    }
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888: return picture;
    default: return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    }
}

QSize targetSize(const QSize& current, int width, int height) {
    if (width == -1 && height > 0) {
        width = RoundHalfEven(double(current.width()) * height / current.height());
    } else if (height == -1 && width > 0) {
        height = RoundHalfEven(double(current.height()) * width / current.width());
    }
    return QSize(width, height);
}

}  // namespace

ResampleFilter ResampleFilterFor(int quality) {
    switch (quality) {
    case 1: return ResampleFilter::FastLinear;
    case 2: return ResampleFilter::Lanczos3;
    default: return ResampleFilter::None;
    }
}

QImage ResampleImage(const QImage& picture, int width, int height, ResampleFilter filter) {
    switch (filter) {
    case ResampleFilter::FastLinear:
        return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    case ResampleFilter::Lanczos3: {
        thread_local ResamplerLanczos3 resampler;
        return resampler.resample(picture, width, height);
    }
    case ResampleFilter::None: break;
    }
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool ResizeGraphic(QImage& picture, int width, int height, const ResizeOptions& options) {
    if (picture.width() == width && picture.height() == height) {
        return true;
    }
    if (picture.isNull() || width == 0 || height == 0) {
        return false;
    }
    const bool keepProportions = width == -1 || height == -1;
    const QSize size = targetSize(picture.size(), width, height);
    if (size.width() <= 0 || size.height() <= 0) {
        return false;
    }
    const QImage source = withWorkingPixelLayout(picture, options.convert1Bit);
    const bool filtered =
        keepProportions || (size.width() > kSmallestFilteredSide && size.height() > kSmallestFilteredSide);
    const ResampleFilter filter = filtered ? ResampleFilterFor(options.quality) : ResampleFilter::None;
    QImage result = ResampleImage(source, size.width(), size.height(), filter);
    if (result.isNull() && filter != ResampleFilter::None) {
        qCWarning(lcResample) << "Resampling to" << size << "with a filter failed; stretching instead";
        result = ResampleImage(source, size.width(), size.height(), ResampleFilter::None);
    }
    if (result.isNull()) {
        qCWarning(lcResample) << "Could not resize a picture to" << size;
        return false;
    }
    if (options.reduceTo256) {
        result = result.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    }
    picture = result;
    return true;
}

bool FitGraphic(QImage& picture, int boxWidth, int boxHeight, const ResizeOptions& options, bool enlargeSmall) {
    const QSize fitted = FitSize(picture.width(), picture.height(), boxWidth, boxHeight, false, true);
    if (!enlargeSmall && picture.width() < fitted.width() && picture.height() < fitted.height()) {
        return true;
    }
    return ResizeGraphic(picture, fitted.width(), fitted.height(), options);
}

}  // namespace orvia
