#include "saver/imaging/JpegAdapter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

namespace orvia {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void raiseError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings stay silent, except a file that ends early: the rest of the picture would
// be grey filler, which must not pass for a picture.
void onMessage(j_common_ptr info, int level) {
    if (level < 0) {
        ++info->err->num_warnings;
        if (info->err->msg_code == JWRN_JPEG_EOF)
            raiseError(info);
    }
}

void installErrorManager(ErrorManager& manager) {
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = raiseError;
    manager.pub.emit_message = onMessage;
    manager.message[0] = '\0';
}

// Adobe writes CMYK inverted; this turns each line into RGB32 in place of a colour manager.
void cmykLineToRgb32(const uchar* cmyk, QRgb* out, int width) {
    for (int x = 0; x < width; ++x) {
        const int k = cmyk[4 * x + 3];
        out[x] = qRgb(cmyk[4 * x] * k / 255, cmyk[4 * x + 1] * k / 255, cmyk[4 * x + 2] * k / 255);
    }
}

struct DecompressJob {
    const QByteArray* data;
    int wantedWidth;
    int wantedHeight;
    qint64 allocationLimit;
    bool headerOnly;
    QImage* target;
    const std::function<void(int)>* progress;
    JpegAdapter::Decoded result;
};

bool fitsAllocationLimit(const jpeg_decompress_struct& info, qint64 limit) {
    return qint64(info.image_width) * qint64(info.image_height) * 4 <= limit;
}

void reportProgress(const DecompressJob& job, int line, int height) {
    if (*job.progress && (line % 64 == 0 || line == height))
        (*job.progress)(line * 100 / height);
}

void readScanlines(jpeg_decompress_struct& info, DecompressJob& job, uchar* cmykLine) {
    QImage& target = *job.target;
    const int height = int(info.output_height);
    while (info.output_scanline < info.output_height) {
        const int line = int(info.output_scanline);
        if (cmykLine) {
            JSAMPROW row = cmykLine;
            jpeg_read_scanlines(&info, &row, 1);
            cmykLineToRgb32(cmykLine, reinterpret_cast<QRgb*>(target.scanLine(line)), target.width());
        } else {
            JSAMPROW row = target.scanLine(line);
            jpeg_read_scanlines(&info, &row, 1);
        }
        reportProgress(job, line + 1, height);
    }
}

void prepareTarget(QImage& target, int width, int height) {
    if (target.width() != width || target.height() != height || target.format() != QImage::Format_RGB32 ||
        !target.isDetached())
        target = QImage(width, height, QImage::Format_RGB32);
}

// The one frame that holds setjmp: it creates no objects with destructors, so a jump
// back into it skips nothing that needs cleaning up.
void runDecompress(DecompressJob& job) {
    jpeg_decompress_struct info;
    ErrorManager manager;
    uchar* volatile cmykLine = nullptr;
    info.err = &manager.pub;
    installErrorManager(manager);
    if (setjmp(manager.jump)) {
        std::free(cmykLine);
        jpeg_destroy_decompress(&info);
        job.result.error = QString::fromLocal8Bit(manager.message);
        return;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const uchar*>(job.data->constData()),
                 static_cast<unsigned long>(job.data->size()));
    jpeg_read_header(&info, TRUE);
    job.result.header = {int(info.image_width), int(info.image_height), info.num_components, {}};
    if (job.headerOnly) {
        jpeg_destroy_decompress(&info);
        return;
    }
    if (!fitsAllocationLimit(info, job.allocationLimit)) {
        jpeg_destroy_decompress(&info);
        job.result.error = QStringLiteral("The picture is too large to load (%1 x %2)")
                               .arg(job.result.header.width)
                               .arg(job.result.header.height);
        return;
    }
    job.result.scale =
        JpegAdapter::scaleFor(job.result.header.width, job.result.header.height, job.wantedWidth, job.wantedHeight);
    info.scale_num = 1;
    info.scale_denom = unsigned(job.result.scale);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    prepareTarget(*job.target, int(info.output_width), int(info.output_height));
    if (cmyk)
        cmykLine = static_cast<uchar*>(std::malloc(size_t(info.output_width) * 4));
    readScanlines(info, job, cmykLine);
    jpeg_finish_decompress(&info);
    std::free(cmykLine);
    jpeg_destroy_decompress(&info);
}

struct CompressJob {
    const QImage* image;  // Format_RGB32
    int quality;
    JpegAdapter::Encoded result;
};

void runCompress(CompressJob& job) {
    jpeg_compress_struct info;
    ErrorManager manager;
    uchar* volatile buffer = nullptr;
    unsigned long size = 0;
    info.err = &manager.pub;
    installErrorManager(manager);
    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        job.result.warningCode = manager.pub.msg_code;
        job.result.error = QString::fromLocal8Bit(manager.message);
        return;
    }
    jpeg_create_compress(&info);
    uchar* out = nullptr;
    jpeg_mem_dest(&info, &out, &size);
    buffer = out;
    info.image_width = JDIMENSION(job.image->width());
    info.image_height = JDIMENSION(job.image->height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, job.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(job.image->constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
        buffer = out;  // the destination may have grown its buffer
    }
    jpeg_finish_compress(&info);
    buffer = out;
    job.result.data = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
}

}  // namespace

JpegAdapter::Header JpegAdapter::readHeader(const QByteArray& data) {
    QImage unused;
    DecompressJob job{&data, 0, 0, kDefaultAllocationLimit, true, &unused, nullptr, {}};
    runDecompress(job);
    Header header = job.result.header;
    header.error = job.result.error;
    return header;
}

int JpegAdapter::scaleFor(int fullWidth, int fullHeight, int wantedWidth, int wantedHeight) {
    if (wantedWidth <= 0 || wantedHeight <= 0)
        return 1;
    for (int scale : {8, 4, 2}) {
        const int scaledWidth = (fullWidth + scale - 1) / scale;
        const int scaledHeight = (fullHeight + scale - 1) / scale;
        if (scaledWidth >= wantedWidth && scaledHeight >= wantedHeight)
            return scale;
    }
    return 1;
}

JpegAdapter::Decoded JpegAdapter::decode(const QByteArray& data, int wantedWidth, int wantedHeight, QImage& target,
                                         const std::function<void(int)>& progress, qint64 allocationLimit) {
    DecompressJob job{&data, wantedWidth, wantedHeight, allocationLimit, false, &target, &progress, {}};
    runDecompress(job);
    return job.result;
}

JpegAdapter::Encoded JpegAdapter::encode(const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    CompressJob job{&rgb, qBound(1, quality, 100), {}};
    runCompress(job);
    return job.result;
}

}  // namespace orvia
