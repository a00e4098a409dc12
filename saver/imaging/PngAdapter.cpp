#include "saver/imaging/PngAdapter.h"

#include <QIODevice>
#include <QRgb>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <png.h>

namespace orvia {

namespace {

constexpr int kChannels = 4;  // every picture is read as 8-bit RGBA
constexpr int kLastPass = 6;  // Adam7's last pass holds every pixel of the odd rows

struct DecodeJob {
    QIODevice* device;
    int scale;
    qint64 pixelLimit;
    QImage* target;
    const std::function<void(int)>* progress;
    PngAdapter::Decoded result;
    char message[256];
};

void readFromDevice(png_structp png, png_bytep data, size_t length) {
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "The file ends before the picture does");
}

[[noreturn]] void raiseError(png_structp png, png_const_charp message) {
    auto* job = static_cast<DecodeJob*>(png_get_error_ptr(png));
    std::strncpy(job->message, message, sizeof job->message - 1);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Sums of the full picture's pixels over the row of blocks being read: per reduced
// pixel, alpha and each colour weighted by alpha, so that transparent pixels lend no
// colour. Plain data: it lives in the frame that holds setjmp.
struct BlockRow {
    quint64* sums;  // kChannels per reduced pixel
    int fullWidth;
    int width;  // of the reduced picture
    int scale;
    int block;  // the reduced row being summed, -1 before the first
    int rowsSummed;
};

void sumRow(BlockRow& blocks, const png_byte* row) {
    for (int x = 0; x < blocks.fullWidth; ++x) {
        const png_byte* pixel = row + x * kChannels;
        quint64* sum = blocks.sums + (x / blocks.scale) * kChannels;
        const quint64 alpha = pixel[3];
        sum[0] += pixel[0] * alpha;
        sum[1] += pixel[1] * alpha;
        sum[2] += pixel[2] * alpha;
        sum[3] += alpha;
    }
    ++blocks.rowsSummed;
}

// Writes the summed block row as reduced row `blocks.block` and starts a new one.
void writeBlockRow(BlockRow& blocks, QImage& target) {
    auto* out = reinterpret_cast<QRgb*>(target.scanLine(blocks.block));
    for (int x = 0; x < blocks.width; ++x) {
        quint64* sum = blocks.sums + x * kChannels;
        const int columns = std::min(blocks.scale, blocks.fullWidth - x * blocks.scale);
        const quint64 pixels = quint64(columns) * quint64(blocks.rowsSummed);
        const quint64 alpha = sum[3];
        const auto colour = [alpha](quint64 weighted) { return alpha ? int((weighted + alpha / 2) / alpha) : 0; };
        out[x] = qRgba(colour(sum[0]), colour(sum[1]), colour(sum[2]), int((alpha + pixels / 2) / pixels));
        std::fill(sum, sum + kChannels, 0);
    }
    blocks.rowsSummed = 0;
}

// Reduced rows no full row fell into (the even last row of an interlaced picture read
// from its odd rows) repeat the row above.
void fillBlockRowsUpTo(BlockRow& blocks, int block, QImage& target) {
    if (blocks.block >= 0 && blocks.rowsSummed > 0)
        writeBlockRow(blocks, target);
    for (int missing = blocks.block + 1; missing < block; ++missing) {
        if (missing > 0)
            std::memcpy(target.scanLine(missing), target.constScanLine(missing - 1), size_t(target.bytesPerLine()));
    }
    blocks.block = block;
}

void addFullRow(BlockRow& blocks, int y, const png_byte* row, QImage& target) {
    const int block = y / blocks.scale;
    if (block != blocks.block)
        fillBlockRowsUpTo(blocks, block, target);
    sumRow(blocks, row);
}

void reportProgress(const DecodeJob& job, int y, int height) {
    if (*job.progress && y % 256 == 0)
        (*job.progress)(int(qint64(y) * 100 / height));
}

// The one frame that holds setjmp: it creates no objects with destructors, so a jump
// back into it skips nothing that needs cleaning up.
void runDecode(DecodeJob& job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, raiseError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::strcpy(job.message, "Out of memory");
        return;
    }
    png_byte* volatile row = nullptr;
    quint64* volatile sums = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(row);
        std::free(sums);
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    png_set_read_fn(png, job.device, readFromDevice);
    png_read_info(png, info);
    const int fullWidth = int(png_get_image_width(png, info));
    const int fullHeight = int(png_get_image_height(png, info));
    job.result.fullWidth = fullWidth;
    job.result.fullHeight = fullHeight;
    if (qint64(fullWidth) * fullHeight > job.pixelLimit)
        png_error(png, "The picture is too large to load");
    const bool transparent =
        (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);

    const int scale = job.scale;
    BlockRow blocks{nullptr, fullWidth, (fullWidth + scale - 1) / scale, scale, -1, 0};
    const int height = (fullHeight + scale - 1) / scale;
    *job.target = QImage(blocks.width, height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    job.target->fill(0);
    row = static_cast<png_byte*>(std::malloc(size_t(fullWidth) * kChannels));
    sums = static_cast<quint64*>(std::calloc(size_t(blocks.width) * kChannels, sizeof(quint64)));
    if (job.target->isNull() || !row || !sums)
        png_error(png, "Out of memory");
    blocks.sums = sums;
    for (int pass = interlaced ? 0 : kLastPass; pass <= kLastPass; ++pass) {
        const int rows = interlaced ? int(PNG_PASS_ROWS(png_uint_32(fullHeight), pass)) : fullHeight;
        const int columns = interlaced ? int(PNG_PASS_COLS(png_uint_32(fullWidth), pass)) : fullWidth;
        if (rows == 0 || columns == 0)
            continue;  // libpng skips empty passes
        for (int passRow = 0; passRow < rows; ++passRow) {
            png_read_row(png, row, nullptr);
            if (pass != kLastPass)
                continue;
            const int y = interlaced ? int(PNG_ROW_FROM_PASS_ROW(png_uint_32(passRow), kLastPass)) : passRow;
            addFullRow(blocks, y, row, *job.target);
            reportProgress(job, y, fullHeight);
        }
    }
    fillBlockRowsUpTo(blocks, height, *job.target);
    std::free(row);
    std::free(sums);
    png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace

int PngAdapter::scaleFor(int fullWidth, int fullHeight, int wantedWidth, int wantedHeight) {
    if (wantedWidth <= 0 || wantedHeight <= 0)
        return 1;
    return std::max(1, std::min(fullWidth / wantedWidth, fullHeight / wantedHeight));
}

PngAdapter::Decoded PngAdapter::decodeReduced(QIODevice& device, int scale, qint64 pixelLimit, QImage& target,
                                              const std::function<void(int)>& progress) {
    DecodeJob job{&device, std::max(1, scale), pixelLimit, &target, &progress, {}, {}};
    runDecode(job);
    job.result.error = QString::fromLocal8Bit(job.message);
    if (!job.result.error.isEmpty())
        target = QImage();
    return job.result;
}

}  // namespace orvia
