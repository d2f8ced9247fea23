// The JPEG module: libjpeg, linked by this module alone.
#include "grid/foundation/JpegModule.h"
#include "grid/foundation/PictureReader.h"
#include <QByteArray>
#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include <jpeglib.h>

namespace {

// Turns JPEG bytes into a 32-bit QImage and a QImage into JPEG bytes, one row at a time, behind
// two exported C functions. Each call makes its own decoder or encoder state. A libjpeg error
// jumps back to the setjmp in Decode or Encode, which destroys the library's object and returns
// false; the exported function then hands out an empty result. The error manager must stay the
// first member here, because ErrorExit casts libjpeg's pointer to it back to the whole struct.
struct TJpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<TJpegError*>(cinfo->err)->jump, 1);
}

void Silent(j_common_ptr) {}

// Each scan of a progressive picture costs a pass over all its coefficients: past the limit the decode stops.
void CountScans(j_common_ptr cinfo)
{
    // Scan number Max_Jpeg_Scans still passes; the next one ends the decode. The cast holds only
    // for a decompressor, so that is tested first.
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > Max_Jpeg_Scans)
        ErrorExit(cinfo);
}

// The library's errors end in a longjmp to the caller's setjmp, and say nothing.
jpeg_error_mgr* Errors(TJpegError& err)
{
    jpeg_error_mgr* pub = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.output_message = Silent;
    return pub;
}

// Everything the library touches lives here, on the heap, so that nothing on the stack changes between setjmp
// and a longjmp back to it.
struct TDecoder {
    jpeg_decompress_struct cinfo{};
    TJpegError err{};
    jpeg_progress_mgr progress{};
    std::vector<JSAMPLE> row;
    QImage image;
};

bool Decode(TDecoder& d, const QByteArray& data)
{
    d.cinfo.err = Errors(d.err);
    // Must come before the first library call that can fail. If creation itself fails early, the
    // zeroed cinfo has no memory manager yet, and destroying it does nothing.
    if (setjmp(d.err.jump)) {
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    jpeg_create_decompress(&d.cinfo);
    d.progress.progress_monitor = CountScans;
    // Set after jpeg_create_decompress, which clears the struct but for a few fields such as err.
    d.cinfo.progress = &d.progress;
    jpeg_mem_src(&d.cinfo, reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData())),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.cinfo, TRUE);
    const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    // libjpeg does not convert CMYK or YCCK to RGB, so those come out as four channels and are
    // mixed below.
    d.cinfo.out_color_space = cmyk ? JCS_CMYK : d.cinfo.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    // Larger pictures are refused rather than allocated: a hostile header may claim any size.
    if (static_cast<long long>(d.cinfo.image_width) * d.cinfo.image_height > Max_Picture_Pixels) {
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    jpeg_start_decompress(&d.cinfo);
    const int w = static_cast<int>(d.cinfo.output_width);
    const int h = static_cast<int>(d.cinfo.output_height);
    const int channels = d.cinfo.output_components;
    d.image = QImage(w, h, QImage::Format_RGB32);
    if (d.image.isNull()) {
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    d.row.resize(static_cast<size_t>(w) * channels);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        // Taken before the read, since jpeg_read_scanlines moves output_scanline on.
        const int y = static_cast<int>(d.cinfo.output_scanline);
        JSAMPROW rows[1] = {d.row.data()};
        jpeg_read_scanlines(&d.cinfo, rows, 1);
        auto* line = reinterpret_cast<QRgb*>(d.image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // For CMYK, 255 means no ink, so each colour is scaled by the black sample: 255, 128,
            // 0 with black 128 gives 128, 64, 0.
            const JSAMPLE* p = d.row.data() + static_cast<size_t>(x) * channels;
            if (channels == 1)
                line[x] = qRgb(p[0], p[0], p[0]);
            else if (cmyk) // stored inverted, as the usual writers do
                line[x] = qRgb(p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255);
            else
                line[x] = qRgb(p[0], p[1], p[2]);
        }
    }
    jpeg_finish_decompress(&d.cinfo);
    jpeg_destroy_decompress(&d.cinfo);
    return true;
}

struct TEncoder {
    jpeg_compress_struct cinfo{};
    TJpegError err{};
    std::vector<JSAMPLE> row;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates with malloc and leaves the buffer to the caller, hence free and not
    // delete.
    ~TEncoder() { std::free(buffer); }
};

bool Encode(TEncoder& e, const QImage& image, int quality)
{
    e.cinfo.err = Errors(e.err);
    if (setjmp(e.err.jump)) {
        jpeg_destroy_compress(&e.cinfo);
        return false;
    }
    jpeg_create_compress(&e.cinfo);
    jpeg_mem_dest(&e.cinfo, &e.buffer, &e.size);
    e.cinfo.image_width = static_cast<JDIMENSION>(image.width());
    e.cinfo.image_height = static_cast<JDIMENSION>(image.height());
    e.cinfo.input_components = 3;
    e.cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space already set, and puts in a default quality, so it stands between the
    // two.
    jpeg_set_defaults(&e.cinfo);
    // Quality is held to 1..100: 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(&e.cinfo, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&e.cinfo, TRUE);
    e.row.resize(static_cast<size_t>(image.width()) * 3);
    while (e.cinfo.next_scanline < e.cinfo.image_height) {
        // Pixels are read as QRgb with no conversion, so the image must be in a 32-bit format;
        // alpha is dropped.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(e.cinfo.next_scanline)));
        for (int x = 0; x < image.width(); ++x) {
            e.row[static_cast<size_t>(x) * 3] = static_cast<JSAMPLE>(qRed(line[x]));
            e.row[static_cast<size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(qGreen(line[x]));
            e.row[static_cast<size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(qBlue(line[x]));
        }
        JSAMPROW rows[1] = {e.row.data()};
        jpeg_write_scanlines(&e.cinfo, rows, 1);
    }
    // Writes out the last bytes and sets the final buffer and size.
    jpeg_finish_compress(&e.cinfo);
    jpeg_destroy_compress(&e.cinfo);
    return true;
}

} // namespace

extern "C" Q_DECL_EXPORT void VxDecodeJpeg(const QByteArray* Data, QImage* Image)
{
    const auto d = std::make_unique<TDecoder>();
    *Image = Decode(*d, *Data) ? d->image : QImage();
}

extern "C" Q_DECL_EXPORT void VxEncodeJpeg(const QImage* Image, int Quality, QByteArray* Bytes)
{
    // The bytes are copied into the QByteArray before the encoder frees its buffer.
    const auto e = std::make_unique<TEncoder>();
    *Bytes = Encode(*e, *Image, Quality)
                 ? QByteArray(reinterpret_cast<const char*>(e->buffer), static_cast<qsizetype>(e->size))
                 : QByteArray();
}
