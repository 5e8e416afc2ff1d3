// PNG through libpng, read through the pak layer.
#include "data/PakInterface.h"
#include "render/ImageFiles.h"
#include "core/StrFormat.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

struct PngReader {
    PakFile* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
};

void ReadCallback(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (PakFileRead(data, 1, length, reader->file) != length) png_error(png, "Read Error");
}

void ErrorCallback(png_structp png, png_const_charp message) {
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    reader->error = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void WarningCallback(png_structp, png_const_charp) {}

// Everything with a destructor lives outside this function, so the jump back skips none.
bool Decode(PngReader& r, ImageData& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r, ReadCallback);
    png_read_info(r.png, r.info);
    png_uint_32 width = png_get_image_width(r.png, r.info), height = png_get_image_height(r.png, r.info);
    if (!ImageSizeAcceptable(width, height)) {
        r.error = StrFormat("size %u x %u is too large", width, height);
        return false;
    }
    // Every row arrives as width 4-byte pixels in ARGB memory order (blue first), opaque where
    // the file has no alpha; 16-bit channels are cut to 8 bits and interlaced passes merged.
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    png_set_gray_to_rgb(r.png);
    png_set_bgr(r.png);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != size_t(width) * 4) {
        r.error = "unexpected row layout";
        return false;
    }
    if (!image.Allocate(width, height)) return false;
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.mBits.data() + size_t(y) * width);
    png_read_image(r.png, rows.data());
    png_read_end(r.png, nullptr);
    return true;
}

}  // namespace

std::unique_ptr<ImageData> LoadPNGImage(const std::string& path) {
    PngReader r;
    r.file = PakFileOpen(path, "rb");
    if (!r.file) return nullptr;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, ErrorCallback, WarningCallback);
    if (r.png) r.info = png_create_info_struct(r.png);
    auto image = std::make_unique<ImageData>();
    std::vector<png_bytep> rows;
    bool ok = r.png && r.info && Decode(r, *image, rows);
    if (r.png) png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
    PakFileClose(r.file);
    if (!ok) {
        ReportImageError(path, r.error.empty() ? "not a readable PNG" : r.error);
        return nullptr;
    }
    return image;
}

bool WritePNGImage(const std::string& path, int width, int height, const uint32_t* bits) {
    if (!bits || width <= 0 || height <= 0) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Memory order blue, green, red, alpha goes out as red, green, blue, alpha.
        png_set_bgr(png);
        for (int y = 0; y < height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(bits + size_t(y) * size_t(width)));
        png_write_end(png, nullptr);
        ok = true;
    }
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

bool WritePNGImage(const std::string& path, const ImageData& image) {
    return WritePNGImage(path, image.mWidth, image.mHeight, image.GetBits());
}
