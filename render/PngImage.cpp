// PNG through libpng, read through the pak layer.
#include "data/PakInterface.h"
#include "render/ImageFiles.h"
#include "core/StrFormat.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct PngReader {
    PakFile* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    size_t largestRequest = 0;
};

// Beyond the rows, the library needs its own state, the inflater's window and small buffers.
constexpr size_t kMemoryMargin = 64 * 1024;

// No block the library asks for may exceed what the image's rows need (8 bytes a pixel at most,
// before 16-bit channels are cut) plus the margin: a length a chunk declares never decides
// how much is allocated. A refused chunk buffer makes the library skip that chunk.
png_voidp Allocate(png_structp png, png_alloc_size_t size) {
    auto* reader = static_cast<PngReader*>(png_get_mem_ptr(png));
    reader->largestRequest = std::max<size_t>(reader->largestRequest, size);
    const size_t width = reader->info ? png_get_image_width(png, reader->info) : 0;
    if (size > kMemoryMargin + width * 8) return nullptr;
    return std::malloc(size);
}

void Free(png_structp, png_voidp block) { std::free(block); }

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
    // Ancillary chunks (texts, profiles, ...) say nothing this reader uses: they are skipped
    // unread. A header wider or taller than any accepted image is refused at once.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_user_limits(r.png, png_uint_32(kMaxImageSide), png_uint_32(kMaxImageSide));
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

std::unique_ptr<ImageData> LoadPNGImage(const std::string& path) { return LoadPNGImage(path, nullptr); }

std::unique_ptr<ImageData> LoadPNGImage(const std::string& path, size_t* largestAllocation) {
    PngReader r;
    r.file = PakFileOpen(path, "rb");
    if (!r.file) return nullptr;
    r.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &r, ErrorCallback, WarningCallback, &r, Allocate, Free);
    if (r.png) r.info = png_create_info_struct(r.png);
    auto image = std::make_unique<ImageData>();
    std::vector<png_bytep> rows;
    bool ok = r.png && r.info && Decode(r, *image, rows);
    if (r.png) png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
    PakFileClose(r.file);
    if (largestAllocation) *largestAllocation = r.largestRequest;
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
