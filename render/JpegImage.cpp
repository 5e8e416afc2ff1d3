// JPEG through libjpeg, read through the pak layer.
#include "data/PakInterface.h"
#include "render/ImageFiles.h"
#include "core/StrFormat.h"

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <vector>

namespace {

// This is the most read from the pak file per refill. The buffer comes from libjpeg's permanent
// pool and is freed by jpeg_destroy_decompress.
constexpr size_t kSourceBufferSize = 4096;

// pub must stay the first member, because libjpeg hands back only a pointer to it and ErrorExit
// casts that pointer to the whole struct. message is either null or the caller's string.
struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    std::string* message;
};

// This replaces libjpeg's default exit, which would end the process. It stores the formatted text
// when there is a string to hold it, then jumps back to the setjmp in Decode or Encode, which then
// returns false.
void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    if (err->message) *err->message = text;
    std::longjmp(err->jump, 1);
}

// Warnings (such as a premature end) are not the user's business.
void OutputMessage(j_common_ptr) {}

// pub comes first here too, for the same cast. startOfFile tells an empty file apart from one that
// ends early.
struct PakSource {
    jpeg_source_mgr pub;
    PakFile* file;
    JOCTET* buffer;
    bool startOfFile;
};

void InitSource(j_decompress_ptr cinfo) { reinterpret_cast<PakSource*>(cinfo->src)->startOfFile = true; }

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<PakSource*>(cinfo->src);
    size_t n = PakFileRead(src->buffer, 1, kSourceBufferSize, src->file);
    if (n == 0) {
        if (src->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // A file that ends early still decodes: the rest of the picture is left grey.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // A fake end-of-image marker, so the decoder finishes instead of asking for more data
        // forever.
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = n;
    src->startOfFile = false;
    return TRUE;
}

// The loop refills until the rest of the skip fits in the buffer. Example: with 100 bytes
// buffered, skipping 5000 goes to 4900, then 804 after one 4096-byte refill, and finally advances
// 804. At end of file each refill adds the two marker bytes, so the count still shrinks and the
// loop ends.
void SkipInputData(j_decompress_ptr cinfo, long count) {
    auto* src = reinterpret_cast<PakSource*>(cinfo->src);
    if (count <= 0) return;
    while (count > long(src->pub.bytes_in_buffer)) {
        count -= long(src->pub.bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr) {}

// This must run after jpeg_create_decompress and before jpeg_read_header. Both blocks live in the
// permanent pool, so no explicit free is needed. An empty buffer forces the first read through
// FillInputBuffer.
void UsePakSource(j_decompress_ptr cinfo, PakFile* file) {
    auto* src = static_cast<PakSource*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(PakSource)));
    src->buffer = static_cast<JOCTET*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kSourceBufferSize));
    src->file = file;
    src->startOfFile = true;
    src->pub.init_source = InitSource;
    src->pub.fill_input_buffer = FillInputBuffer;
    src->pub.skip_input_data = SkipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermSource;
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
    cinfo->src = &src->pub;
}

// Objects with destructors live in the caller, so the jump back skips none.
bool Decode(jpeg_decompress_struct& cinfo, ErrorManager& err, PakFile* file, ImageData& image,
            std::vector<uint8_t>& row, std::string& why) {
    // A nonzero return means ErrorExit jumped here. The caller still destroys cinfo and closes the
    // file.
    if (setjmp(err.jump)) return false;
    jpeg_create_decompress(&cinfo);
    UsePakSource(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // Four-component files are refused whatever colour space the header names.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK || cinfo.num_components == 4) {
        why = "CMYK JPEG files are not supported";
        return false;
    }
    if (!ImageSizeAcceptable(cinfo.image_width, cinfo.image_height)) {
        why = StrFormat("size %u x %u is too large", cinfo.image_width, cinfo.image_height);
        return false;
    }
    // Asking for JCS_RGB makes libjpeg convert YCbCr itself, so only 1 or 3 output components are
    // expected.
    cinfo.out_color_space = cinfo.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    int components = cinfo.output_components;
    if ((components != 1 && components != 3) || !image.Allocate(cinfo.output_width, cinfo.output_height)) {
        why = "unexpected colour layout";
        return false;
    }
    row.resize(size_t(cinfo.output_width) * size_t(components));
    while (cinfo.output_scanline < cinfo.output_height) {
        // Before each read, output_scanline is the index of the row about to arrive, so each row
        // lands directly in its place in mBits.
        uint32_t* out = image.mBits.data() + size_t(cinfo.output_scanline) * cinfo.output_width;
        JSAMPROW rows[1] = {row.data()};
        // A call that yields no row stops the loop.
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
        const uint8_t* in = row.data();
        if (components == 1) {
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
                uint32_t v = in[x];
                // A grey byte fills all three channels and alpha is opaque: 0x80 becomes
                // 0xFF808080.
                out[x] = 0xFF000000u | v << 16 | v << 8 | v;
            }
        } else {
            // R, G, B bytes pack to 0xFFRRGGBB.
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x, in += 3)
                out[x] = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

}  // namespace

// A file that cannot be opened returns null without a report. Every other failure is reported, and
// the specific message falls back to a generic one.
std::unique_ptr<ImageData> LoadJPEGImage(const std::string& path) {
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) return nullptr;
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    std::string why;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.output_message = OutputMessage;
    err.message = &why;
    // The image and row buffer are created here rather than in Decode, so the jump back never
    // skips their destructors.
    auto image = std::make_unique<ImageData>();
    std::vector<uint8_t> row;
    bool ok = Decode(cinfo, err, file, *image, row, why);
    // This runs on success and after a jump alike, before the pak file is closed.
    jpeg_destroy_decompress(&cinfo);
    PakFileClose(file);
    if (!ok) {
        ReportImageError(path, why.empty() ? "not a readable JPEG" : why);
        return nullptr;
    }
    return image;
}

namespace {
// The longjmp structure is the same as in Decode. The output has three channels at quality 80, and
// alpha is dropped.
bool Encode(jpeg_compress_struct& cinfo, ErrorManager& err, FILE* f, int width, int height, const uint32_t* bits,
            std::vector<uint8_t>& row) {
    if (setjmp(err.jump)) return false;
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 80, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    row.resize(size_t(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* in = bits + size_t(cinfo.next_scanline) * size_t(width);
        for (int x = 0; x < width; ++x) {
            // Bits 16 to 23, 8 to 15 and 0 to 7 become R, G and B; the top byte is ignored. For
            // example, 0x80FF8040 writes FF, 80, 40.
            row[size_t(x) * 3] = uint8_t(in[x] >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(in[x] >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(in[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}
}  // namespace

// Null bits or a non-positive size fail before any file is opened. With message null, ErrorExit
// only jumps. A failing fclose also makes the call fail.
bool WriteJPEGImage(const std::string& path, int width, int height, const uint32_t* bits) {
    if (!bits || width <= 0 || height <= 0) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.output_message = OutputMessage;
    err.message = nullptr;
    std::vector<uint8_t> row;
    bool ok = Encode(cinfo, err, f, width, height, bits, row);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

// This forwards the image's own width, height and bits to the overload above.
bool WriteJPEGImage(const std::string& path, const ImageData& image) {
    return WriteJPEGImage(path, image.mWidth, image.mHeight, image.GetBits());
}
