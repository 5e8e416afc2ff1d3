// Decoding a set of PNG files through our path (GetImage over the pak layer's disk fallback)
// against libpng's simplified API reading the same files into the same pixel layout. Goal:
// ours within 1.2x of the peer.
#include "render/ImageFiles.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/TemporaryFolder.h"

namespace {

struct PngSet {
    platform::TemporaryFolder folder{"pngbench"};
    std::vector<std::string> files;

    PngSet() {
        // Screens, sprite sheets and small sprites, with and without alpha, one interlaced.
        Add("screen", 1024, 768, PNG_COLOR_TYPE_RGB, false);
        Add("sheet", 1024, 512, PNG_COLOR_TYPE_RGB_ALPHA, false);
        Add("button", 256, 128, PNG_COLOR_TYPE_RGB_ALPHA, false);
        Add("icon", 64, 64, PNG_COLOR_TYPE_RGB_ALPHA, false);
        Add("backdrop", 800, 600, PNG_COLOR_TYPE_RGB, true);
        Add("mask", 512, 512, PNG_COLOR_TYPE_GRAY, false);
    }
    void Add(const std::string& name, int w, int h, int type, bool interlaced) {
        std::string path = folder.Path() + "/" + name + ".png";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, type,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        int channels = type == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : type == PNG_COLOR_TYPE_RGB ? 3 : 1;
        std::vector<png_byte> row(size_t(w) * channels);
        std::vector<std::vector<png_byte>> rows;
        for (int y = 0; y < h; ++y) {
            // Gradients with some texture: compressible like game art, not trivially so.
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < channels; ++c)
                    row[size_t(x) * channels + c] =
                        png_byte((x * (c + 1) + y * (3 - c % 3) + ((x * 7 + y * 13) % 17) * (c == 3 ? 0 : 1)) & 255);
            rows.push_back(row);
        }
        std::vector<png_bytep> pointers;
        for (auto& r : rows) pointers.push_back(r.data());
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        files.push_back(path);
    }
};

PngSet& Set() {
    static PngSet set;
    return set;
}

// False, with the run marked failed, when the files could not all be written.
bool Ready(benchmark::State& state) {
    if (Set().files.size() == 6) return true;  // every file PngSet adds
    state.SkipWithError("the PNG files could not be written");
    return false;
}

void BM_PngOurPath(benchmark::State& state) {
    if (!Ready(state)) return;
    int64_t pixels = 0;
    for (auto _ : state) {
        for (const std::string& file : Set().files) {
            std::unique_ptr<ImageData> image = GetImage(file, false);
            if (!image) state.SkipWithError("decode failed");
            else pixels += int64_t(image->mWidth) * image->mHeight;
            benchmark::DoNotOptimize(image);
        }
    }
    state.counters["Mpixel/s"] = benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
}

void BM_PngLibpngSimplified(benchmark::State& state) {
    if (!Ready(state)) return;
    int64_t pixels = 0;
    std::vector<uint32_t> buffer;
    for (auto _ : state) {
        for (const std::string& file : Set().files) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_file(&image, file.c_str())) {
                state.SkipWithError("decode failed");
                continue;
            }
            image.format = PNG_FORMAT_BGRA;  // the same memory layout as ours
            // A fresh buffer per image, as each decode of ours makes one.
            std::vector<uint32_t> pixelsOut(size_t(image.width) * image.height);
            if (!png_image_finish_read(&image, nullptr, pixelsOut.data(), 0, nullptr)) state.SkipWithError("decode failed");
            pixels += int64_t(image.width) * image.height;
            benchmark::DoNotOptimize(pixelsOut.data());
        }
    }
    state.counters["Mpixel/s"] = benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PngOurPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibpngSimplified)->Unit(benchmark::kMillisecond);
