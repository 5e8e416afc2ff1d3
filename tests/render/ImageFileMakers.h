#pragma once
// Small image files made in the tests: GIFs with literal-only or fully compressed LZW streams,
// PNGs of any bit depth and interlace through libpng, and TGA headers.
#include <png.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The code stream of a GIF image: a clear code, then each string of pixels found in the table
// as one code, the code width growing as the decoder's table grows, and a clear whenever the
// table is full; the end code last.
inline std::string GifLzw(const std::vector<uint8_t>& indices, int minCode) {
    const int clear = 1 << minCode, end = clear + 1;
    std::string data;
    uint32_t acc = 0;
    int accBits = 0;
    // The decoder adds a table entry for every code after the first one since a clear, and
    // widens its codes when the next free entry reaches a power of two.
    int width = minCode + 1, decoderNext = clear + 2;
    bool firstCode = true;
    auto put = [&](int code) {
        acc |= uint32_t(code) << accBits;
        accBits += width;
        while (accBits >= 8) {
            data += char(acc & 255);
            acc >>= 8;
            accBits -= 8;
        }
        if (code == clear) {
            width = minCode + 1;
            decoderNext = clear + 2;
            firstCode = true;
            return;
        }
        if (!firstCode && decoderNext < 4096) {
            ++decoderNext;
            if (decoderNext == (1 << width) && decoderNext < 4096) ++width;
        }
        firstCode = false;
    };
    std::map<std::pair<int, int>, int> table;  // (prefix code, pixel) -> code
    int next = clear + 2;
    put(clear);
    int prefix = -1;
    for (uint8_t pixel : indices) {
        if (prefix < 0) {
            prefix = pixel;
            continue;
        }
        auto it = table.find({prefix, pixel});
        if (it != table.end()) {
            prefix = it->second;
            continue;
        }
        put(prefix);
        if (next < 4096) {
            table[{prefix, pixel}] = next++;
        } else {
            put(clear);
            table.clear();
            next = clear + 2;
        }
        prefix = pixel;
    }
    if (prefix >= 0) put(prefix);
    put(end);
    if (accBits > 0) data += char(acc & 255);
    return data;
}

// A GIF file around one image's code stream, cut into sub-blocks of up to 255 bytes.
// transparent >= 0 adds a graphic control block.
inline std::string GifFile(int w, int h, const std::vector<uint32_t>& palette, int minCode, const std::string& data,
                           int transparent = -1, bool interlaced = false) {
    std::string out = "GIF89a";
    auto u16 = [&](int v) {
        out += char(v & 255);
        out += char((v >> 8) & 255);
    };
    u16(w);
    u16(h);
    int bits = 1;
    while ((1 << bits) < int(palette.size())) ++bits;
    out += char(0x80 | (bits - 1));
    out += '\0';
    out += '\0';
    for (int i = 0; i < (1 << bits); ++i) {
        uint32_t c = i < int(palette.size()) ? palette[size_t(i)] : 0;
        out += char((c >> 16) & 255);
        out += char((c >> 8) & 255);
        out += char(c & 255);
    }
    out += "!\xFE";  // a comment, skipped
    out += "\x03hi!";
    out += '\0';
    if (transparent >= 0) {
        out += "!\xF9\x04";
        out += char(1);
        out += '\0';
        out += '\0';
        out += char(transparent);
        out += '\0';
    }
    out += ',';
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    out += char(interlaced ? 0x40 : 0);
    out += char(minCode);
    for (size_t i = 0; i < data.size(); i += 255) {
        size_t n = std::min<size_t>(255, data.size() - i);
        out += char(n);
        out += data.substr(i, n);
    }
    out += '\0';
    out += ';';
    return out;
}

// A GIF of w x h palette indices with one literal code per pixel (minimum code size 7), and a
// clear one entry before the decoder would widen its codes.
inline std::string MakeGif(int w, int h, const std::vector<uint8_t>& indices, const std::vector<uint32_t>& palette,
                           int transparent = -1, bool interlaced = false) {
    const int minCode = 7, clear = 1 << minCode;
    std::string data;
    uint32_t acc = 0;
    int accBits = 0, codeSize = minCode + 1, avail = clear + 2;
    bool first = true;
    auto put = [&](int code) {
        acc |= uint32_t(code) << accBits;
        accBits += codeSize;
        while (accBits >= 8) {
            data += char(acc & 255);
            acc >>= 8;
            accBits -= 8;
        }
    };
    put(clear);
    for (uint8_t index : indices) {
        put(index);
        if (!first && ++avail == (1 << codeSize) - 1) {
            put(clear);
            avail = clear + 2;
            first = true;
            continue;
        }
        first = false;
    }
    put(clear + 1);
    if (accBits > 0) data += char(acc & 255);
    return GifFile(w, h, palette, minCode, data, transparent, interlaced);
}

// Writes rows of RGBA8 pixels (red first) as a PNG of the given depth, colour type and interlace.
inline bool WriteTestPng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, int depth,
                         int colorType, bool interlaced) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), depth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    int channels = colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    int bytes = depth / 8;
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(h));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < h; ++y) {
        auto& row = rows[size_t(y)];
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                uint8_t v = rgba[(size_t(y) * w + x) * 4 + size_t(channels == 1 ? 0 : c)];
                row.push_back(v);
                if (bytes == 2) row.push_back(uint8_t(255 - v));  // low byte: dropped when cut to 8 bits
            }
        pointers.push_back(row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

inline std::string TgaHeader(int w, int h, int bpp, int descriptor) {
    std::string hdr(18, '\0');
    hdr[2] = 2;
    hdr[12] = char(w & 255);
    hdr[13] = char(w >> 8);
    hdr[14] = char(h & 255);
    hdr[15] = char(h >> 8);
    hdr[16] = char(bpp);
    hdr[17] = char(descriptor);
    return hdr;
}
