#include "saver/imaging/RawAdapter.h"

#include "platform/FileNameBytes.h"

#include <libraw/libraw.h>

#include <memory>

namespace orvia {

namespace {

QString rawError(int code) {
    return QString::fromLatin1(libraw_strerror(code));
}

// Quick, bright and neutral: the camera's own white balance is often absent or wrong on
// converted files, so the automatic one is used.
void applyBestDisplay(libraw_output_params_t& params) {
    params.gamm[0] = 0.6;
    params.bright = 1.0f;
    params.aber[0] = 1.0;  // red scale
    params.aber[2] = 1.0;  // blue scale
    params.user_qual = 0;  // linear interpolation
    params.use_auto_wb = 1;
    params.use_camera_wb = 0;
    params.four_color_rgb = 0;
}

struct ProcessedImageDeleter {
    void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};
using ProcessedImage = std::unique_ptr<libraw_processed_image_t, ProcessedImageDeleter>;

QImage toQImage(const libraw_processed_image_t& processed) {
    if (processed.type == LIBRAW_IMAGE_JPEG)
        return QImage::fromData(processed.data, int(processed.data_size), "jpeg");
    if (processed.colors != 3 || processed.bits != 8)
        return {};
    const QImage view(processed.data, processed.width, processed.height, processed.width * 3, QImage::Format_RGB888);
    return view.convertToFormat(QImage::Format_RGB32);
}

RawAdapter::Decoded makeImage(LibRaw& raw, bool thumbnail, RawAdapter::Decoded result) {
    int code = thumbnail ? raw.unpack_thumb() : raw.unpack();
    if (code == LIBRAW_SUCCESS && !thumbnail)
        code = raw.dcraw_process();
    if (code != LIBRAW_SUCCESS) {
        result.error = rawError(code);
        return result;
    }
    const ProcessedImage processed(thumbnail ? raw.dcraw_make_mem_thumb(&code) : raw.dcraw_make_mem_image(&code));
    if (!processed) {
        result.error = rawError(code);
        return result;
    }
    result.image = toQImage(*processed);
    if (result.image.isNull())
        result.error = QStringLiteral("Unsupported camera picture layout");
    return result;
}

// Opens the file and notes its full size; false with the error set when it cannot.
bool openRaw(LibRaw& raw, const QString& fileName, RawAdapter::Decoded& result) {
    const int code = raw.open_file(FileNameToBytes(fileName).constData());
    if (code != LIBRAW_SUCCESS) {
        result.error = rawError(code);
        return false;
    }
    result.fullWidth = raw.imgdata.sizes.width;
    result.fullHeight = raw.imgdata.sizes.height;
    return true;
}

}  // namespace

RawAdapter::Decoded RawAdapter::decode(const QString& fileName, const Options& options) {
    auto raw = std::make_unique<LibRaw>(0);
    if (options.bestDisplay)
        applyBestDisplay(raw->imgdata.params);
    raw->imgdata.params.half_size = options.halfSize ? 1 : 0;
    Decoded result;
    if (!openRaw(*raw, fileName, result))
        return result;
    if (qint64(result.fullWidth) * result.fullHeight * 8 > options.allocationLimit) {
        result.error =
            QStringLiteral("The picture is too large to load (%1 x %2)").arg(result.fullWidth).arg(result.fullHeight);
        return result;
    }
    return makeImage(*raw, options.embeddedThumbnail, result);
}

RawAdapter::Decoded RawAdapter::readParams(const QString& fileName) {
    auto raw = std::make_unique<LibRaw>(0);
    Decoded result;
    openRaw(*raw, fileName, result);
    return result;
}

}  // namespace orvia
