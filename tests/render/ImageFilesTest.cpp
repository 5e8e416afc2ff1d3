// Image files: GetImage's search order and alpha companions, each reader's accepted and
// refused files, and the writers.
#include "render/ImageFiles.h"
#include "core/GameLog.h"
#include "data/PakInterface.h"
#include "data/PakWriter.h"
#include "tests/render/ImageFileMakers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <jpeglib.h>
#include <zlib.h>

namespace {

class ImageFilesTest : public ::testing::Test {
protected:
    // A solid w x h PNG of one colour (ARGB).
    void SolidPng(const std::string& name, int w, int h, uint32_t argb) {
        std::vector<uint32_t> px(size_t(w) * h, argb);
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        ASSERT_TRUE(WritePNGImage(dir / name, w, h, px.data()));
    }
    uint32_t First(const std::unique_ptr<ImageData>& image) { return image->mBits.at(0); }
    TempDir dir;
};

std::vector<uint8_t> Gradient(int w, int h) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {uint8_t(x * 30), uint8_t(y * 40), 200, uint8_t(100 + x)});
    return rgba;
}

uint32_t Argb(const std::vector<uint8_t>& rgba, size_t i, bool alpha) {
    return uint32_t(alpha ? rgba[i * 4 + 3] : 255) << 24 | uint32_t(rgba[i * 4]) << 16 | uint32_t(rgba[i * 4 + 1]) << 8 |
           rgba[i * 4 + 2];
}

}  // namespace

TEST_F(ImageFilesTest, ExtensionOrderAndExplicitExtensions) {
    SolidPng("hero.png", 2, 2, 0xFF0000FFu);
    dir.Write("hero.gif", MakeGif(1, 1, {0}, {0xFF00FF00u, 0}));
    auto image = GetImage(dir / "hero", false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(First(image), 0xFF0000FFu);  // the PNG wins
    image = GetImage(dir / "hero.gif", false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(First(image), 0xFF00FF00u);
    EXPECT_EQ(GetImage(dir / "hero.tga", false), nullptr);  // only the named extension is tried
    // The dot of a folder name is not an extension.
    SolidPng("dir.old/hero.png", 1, 1, 0xFF112233u);
    image = GetImage(dir / "dir.old/hero", false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(First(image), 0xFF112233u);
    EXPECT_EQ(GetImage(dir / "nothing", true), nullptr);
}

TEST_F(ImageFilesTest, AlphaCompanions) {
    SolidPng("a.png", 2, 1, 0xFF102030u);
    SolidPng("_a.png", 2, 1, 0xFF000080u);  // alpha from blue
    auto image = GetImage(dir / "a", true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(First(image), 0x80102030u);

    SolidPng("b.png", 2, 1, 0xFF102030u);
    SolidPng("b_.png", 2, 1, 0xFF000040u);  // the second name form
    EXPECT_EQ(First(GetImage(dir / "b", true)), 0x40102030u);

    SolidPng("c.png", 2, 1, 0xFF102030u);
    SolidPng("_c.png", 3, 1, 0xFF000040u);  // another size: ignored
    EXPECT_EQ(First(GetImage(dir / "c", true)), 0xFF102030u);

    SolidPng("_d.png", 1, 1, 0xFF123456u);  // alone: white with the blue as alpha
    EXPECT_EQ(First(GetImage(dir / "d", true)), 0x56FFFFFFu);
}

TEST_F(ImageFilesTest, PngDepthsAndInterlaceAllArriveAsEightBitArgb) {
    const int w = 9, h = 7;
    std::vector<uint8_t> rgba = Gradient(w, h);
    struct Case {
        int depth, type;
        bool interlaced, alpha;
    } cases[] = {
        {8, PNG_COLOR_TYPE_RGB_ALPHA, false, true}, {16, PNG_COLOR_TYPE_RGB_ALPHA, false, true},
        {8, PNG_COLOR_TYPE_RGB_ALPHA, true, true},  {16, PNG_COLOR_TYPE_RGB, true, false},
        {8, PNG_COLOR_TYPE_RGB, false, false},
    };
    for (const Case& c : cases) {
        std::string name = "p" + std::to_string(c.depth) + "_" + std::to_string(c.type) + (c.interlaced ? "i" : "") +
                           ".png";
        ASSERT_TRUE(WriteTestPng(dir / name, w, h, rgba, c.depth, c.type, c.interlaced));
        auto image = LoadPNGImage(dir / name);
        ASSERT_NE(image, nullptr) << name;
        ASSERT_EQ(image->mWidth, w);
        ASSERT_EQ(image->mHeight, h);
        for (size_t i = 0; i < size_t(w * h); ++i) ASSERT_EQ(image->mBits[i], Argb(rgba, i, c.alpha)) << name << " " << i;
    }
    // Grey: every channel the grey value, opaque.
    ASSERT_TRUE(WriteTestPng(dir / "grey.png", w, h, rgba, 8, PNG_COLOR_TYPE_GRAY, false));
    auto grey = LoadPNGImage(dir / "grey.png");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->mBits[1], 0xFF1E1E1Eu);
}

TEST_F(ImageFilesTest, DamagedPngsAreRefused) {
    ASSERT_TRUE(WriteTestPng(dir / "ok.png", 16, 16, Gradient(16, 16), 8, PNG_COLOR_TYPE_RGB_ALPHA, false));
    std::string bytes = dir.Read("ok.png");
    dir.Write("cut.png", bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(LoadPNGImage(dir / "cut.png"), nullptr);
    std::string huge = bytes;
    huge[16] = 0x7F;  // width 2^31-ish in the header (the CRC no longer matches either)
    dir.Write("huge.png", huge);
    EXPECT_EQ(LoadPNGImage(dir / "huge.png"), nullptr);
    dir.Write("text.png", "not a png at all");
    EXPECT_EQ(LoadPNGImage(dir / "text.png"), nullptr);
}

TEST_F(ImageFilesTest, PngChunksNeverDecideHowMuchIsAllocated) {
    ASSERT_TRUE(WriteTestPng(dir / "ok.png", 16, 16, Gradient(16, 16), 8, PNG_COLOR_TYPE_RGB_ALPHA, false));
    const std::string good = dir.Read("ok.png");
    const size_t afterHeader = 8 + 25;  // signature and IHDR
    // A chunk right after the header: its length as declared, its data and a CRC.
    auto withChunk = [&](const char* type, uint32_t declared, const std::string& data) {
        std::string chunk;
        for (int shift : {24, 16, 8, 0}) chunk += char((declared >> shift) & 255);
        chunk += type;
        chunk += data;
        uint32_t crc = uint32_t(crc32(crc32(0, reinterpret_cast<const Bytef*>(type), 4),
                                      reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
        for (int shift : {24, 16, 8, 0}) chunk += char((crc >> shift) & 255);
        return good.substr(0, afterHeader) + chunk + good.substr(afterHeader);
    };
    // Each ancillary chunk the library knows, and an unknown one, declaring almost 2 GiB.
    for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "pCAL", "sCAL", "eXIf", "abCd"}) {
        SCOPED_TRACE(type);
        dir.Write("big.png", withChunk(type, 0x7FFFFFF0u, std::string(64, 'a')));
        size_t largest = 0;
        EXPECT_EQ(LoadPNGImage(dir / "big.png", &largest), nullptr);  // the file ends inside the chunk
        EXPECT_LT(largest, size_t(1) << 20);
        // A chunk of honest length is skipped and the picture read.
        const std::string text("Title\0A title", 13);
        dir.Write("small.png", withChunk(type, uint32_t(text.size()), text));
        auto image = LoadPNGImage(dir / "small.png", &largest);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->mBits[17], Argb(Gradient(16, 16), 17, true));
    }
}

TEST_F(ImageFilesTest, PngWriteAndReadRoundTrip) {
    std::vector<uint32_t> px = {0xFF000000u, 0x80FF8040u, 0x00000000u, 0xFFFFFFFFu, 0x12345678u, 0xFEDCBA98u};
    ASSERT_TRUE(WritePNGImage(dir / "rt.png", 3, 2, px.data()));
    auto image = LoadPNGImage(dir / "rt.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mBits, px);
    EXPECT_FALSE(WritePNGImage(dir / "no/such/folder.png", 3, 2, px.data()));
}

TEST_F(ImageFilesTest, JpegGreyColourTruncatedAndCmyk) {
    // Large enough that most of the file is scan data.
    const int w = 128, h = 96;
    std::vector<uint32_t> px(size_t(w) * h);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = 0xFF000000u | uint32_t(i % w * 2) << 16 | uint32_t(i / w * 2) << 8 | uint32_t((i % w) ^ (i / w));
    ASSERT_TRUE(WriteJPEGImage(dir / "c.jpg", w, h, px.data()));
    auto image = GetImage(dir / "c", false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mWidth, w);
    EXPECT_EQ(image->mBits[0] >> 24, 0xFFu);
    double error = 0;
    for (size_t i = 0; i < px.size(); ++i) error += std::abs(int((image->mBits[i] >> 16) & 255) - int((px[i] >> 16) & 255));
    EXPECT_LT(error / double(px.size()), 8.0);  // lossy, but the picture

    // Cut in the middle of the scan: the rest comes from the fake end marker, no failure.
    std::string bytes = dir.Read("c.jpg");
    dir.Write("cut.jpg", bytes.substr(0, bytes.size() * 2 / 3));
    auto cut = LoadJPEGImage(dir / "cut.jpg");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->mWidth, w);
    EXPECT_EQ(cut->mBits[0], image->mBits[0]);
    dir.Write("empty.jpg", "");
    EXPECT_EQ(LoadJPEGImage(dir / "empty.jpg"), nullptr);
    dir.Write("head.jpg", bytes.substr(0, 40));
    EXPECT_EQ(LoadJPEGImage(dir / "head.jpg"), nullptr);

    // CMYK is refused.
    FILE* f = std::fopen((dir / "cmyk.jpg").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(32, 100);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
    EXPECT_EQ(LoadJPEGImage(dir / "cmyk.jpg"), nullptr);
}

TEST_F(ImageFilesTest, GifTransparencyInterlaceAndTruncation) {
    const std::vector<uint32_t> palette = {0xFF000000u, 0xFF111111u, 0xFF222222u, 0xFF333333u,
                                           0xFF444444u, 0xFF555555u, 0xFF666666u, 0xFF777777u};
    // Index 5 declared transparent.
    std::vector<uint8_t> idx = {0, 5, 3, 5};
    dir.Write("t.gif", MakeGif(2, 2, idx, palette, 5));
    auto t = LoadGIFImage(dir / "t.gif");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mBits, (std::vector<uint32_t>{0xFF000000u, 0u, 0xFF333333u, 0u}));

    // Interlaced, 10 rows: the data holds rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 in that order.
    const int order[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    std::vector<uint8_t> rows;
    for (int r : order) rows.push_back(uint8_t(r % 8));
    dir.Write("i.gif", MakeGif(1, 10, rows, palette, -1, true));
    auto inter = LoadGIFImage(dir / "i.gif");
    ASSERT_NE(inter, nullptr);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(inter->mBits[size_t(y)], palette[size_t(y % 8)]) << y;

    // A long run that needs clears and a wider code space decodes exactly.
    std::vector<uint8_t> many(600);
    for (size_t i = 0; i < many.size(); ++i) many[i] = uint8_t(i % 8);
    dir.Write("m.gif", MakeGif(30, 20, many, palette));
    auto m = LoadGIFImage(dir / "m.gif");
    ASSERT_NE(m, nullptr);
    for (size_t i = 0; i < many.size(); ++i) ASSERT_EQ(m->mBits[i], palette[many[i]]) << i;

    // Cut short: what was decoded stays, the rest is transparent black.
    std::string whole = dir.Read("m.gif");
    dir.Write("cut.gif", whole.substr(0, whole.size() - 200));
    auto cut = LoadGIFImage(dir / "cut.gif");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->mBits[0], palette[0]);
    EXPECT_EQ(cut->mBits.back(), 0u);
}

TEST_F(ImageFilesTest, GifWithCompressedStrings) {
    const std::vector<uint32_t> palette = {0xFF000000u, 0xFF111111u, 0xFF222222u, 0xFF333333u,
                                           0xFF444444u, 0xFF555555u, 0xFF666666u, 0xFF777777u};
    // Runs and repeats make codes of many pixels; the noise fills the whole table, so the codes
    // widen to 12 bits and the stream clears in the middle.
    const int w = 160, h = 120;
    std::vector<uint8_t> pixels(size_t(w) * h);
    uint32_t noise = 12345;
    for (size_t i = 0; i < pixels.size(); ++i) {
        noise = noise * 1103515245u + 12345u;
        pixels[i] = (i / w) % 3 == 0 ? uint8_t((i % w) / 10 % 8) : uint8_t((noise >> 16) % 8);
    }
    const std::string data = GifLzw(pixels, 3);
    ASSERT_LT(data.size(), pixels.size() * 3 / 8);  // far fewer codes than pixels
    dir.Write("z.gif", GifFile(w, h, palette, 3, data));
    auto z = LoadGIFImage(dir / "z.gif");
    ASSERT_NE(z, nullptr);
    for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(z->mBits[i], palette[pixels[i]]) << i;

    // The file ends inside its last sub-block: the codes in the bytes that are there still
    // decode, exactly as if the stream had ended there.
    ASSERT_GT(data.size() % 255, 50u);
    const std::string whole = GifFile(w, h, palette, 3, data);
    dir.Write("cut.gif", whole.substr(0, whole.size() - 2 - 40));  // no trailer, 40 bytes short
    dir.Write("ended.gif", GifFile(w, h, palette, 3, data.substr(0, data.size() - 40)));
    auto cut = LoadGIFImage(dir / "cut.gif");
    auto ended = LoadGIFImage(dir / "ended.gif");
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(cut->mBits, ended->mBits);
    EXPECT_EQ(cut->mBits.back(), 0u);
}

TEST_F(ImageFilesTest, GifRefusals) {
    const std::vector<uint32_t> palette = {0xFF000000u, 0xFFFFFFFFu};
    std::string good = MakeGif(2, 1, {0, 1}, palette);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string big = good;
    big[good.find(',') + 6] = '\xFF';  // image width high byte: 65xxx
    std::string noImage = good.substr(0, 6 + 7 + 6) + ";";
    std::string badSig = good;
    badSig[4] = '6';
    const Case cases[] = {{"too wide", big}, {"no image", noImage}, {"signature", badSig}, {"empty", ""}};
    for (const Case& c : cases) {
        dir.Write("r.gif", c.bytes);
        EXPECT_EQ(LoadGIFImage(dir / "r.gif"), nullptr) << c.what;
    }
    // Indices past a two-entry table read as transparent black, never outside it.
    dir.Write("o.gif", MakeGif(2, 1, {1, 7}, palette));
    auto o = LoadGIFImage(dir / "o.gif");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->mBits, (std::vector<uint32_t>{0xFFFFFFFFu, 0u}));
}

// Some sixty bytes declaring a frame of 14344 x 1536: their codes fill a few hundred thousand
// pixels at most, so the 88 MB frame is refused before it is allocated.
TEST_F(ImageFilesTest, AGifFrameFarBeyondWhatItsDataCanFillIsRefused) {
    const std::vector<uint32_t> palette = {0xFF000000u, 0xFFFFFFFFu};
    const std::string data = GifLzw({0, 1, 1, 0}, 2);
    const std::string huge = GifFile(14344, 1536, palette, 2, data);
    ASSERT_LT(huge.size(), 64u);
    dir.Write("huge.gif", huge);
    EXPECT_EQ(LoadGIFImage(dir / "huge.gif"), nullptr);
    // The same codes in a frame they can fill decode.
    dir.Write("small.gif", GifFile(2, 2, palette, 2, data));
    auto small = LoadGIFImage(dir / "small.gif");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->mBits, (std::vector<uint32_t>{0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u}));
}

TEST_F(ImageFilesTest, TgaAcceptsOnlyTopLeftThirtyTwoBitAndRefusesShortFiles) {
    std::string pixels = std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    dir.Write("ok.tga", TgaHeader(2, 1, 32, 0x28) + pixels);
    auto ok = LoadTGAImage(dir / "ok.tga");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->mBits, (std::vector<uint32_t>{0x04030201u, 0x08070605u}));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"24 bits", TgaHeader(2, 1, 24, 0x28) + pixels},
        {"bottom-left", TgaHeader(2, 1, 32, 0x08) + pixels},
        {"short pixels", TgaHeader(2, 1, 32, 0x28) + pixels.substr(0, 7)},
        {"short header", TgaHeader(2, 1, 32, 0x28).substr(0, 10)},
        {"zero size", TgaHeader(0, 1, 32, 0x28)},
        {"too many pixels", TgaHeader(65535, 65535, 32, 0x28) + pixels},
    };
    for (const Case& c : cases) {
        dir.Write("r.tga", c.bytes);
        EXPECT_EQ(LoadTGAImage(dir / "r.tga"), nullptr) << c.what;
    }
    // A side may take any 16-bit value: only the pixel count is limited.
    std::string row(size_t(65535) * 4, '\0');
    row[row.size() - 4] = '\x7F';
    dir.Write("wide.tga", TgaHeader(65535, 1, 32, 0x28) + row);
    auto wide = LoadTGAImage(dir / "wide.tga");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->mWidth, 65535);
    EXPECT_EQ(wide->mBits.back(), 0x7Fu);
}

// Eighteen bytes declaring 32767 x 1024 pixels (128 MiB) are refused for what their data can
// fill, before the picture is allocated: from the disk and from the archive alike.
TEST_F(ImageFilesTest, ATgaHeaderAloneNeverAllocatesItsPicture) {
    ScopedEnv desktop("XDG_DESKTOP_DIR", dir / "desktop");
    std::filesystem::create_directories(dir / "desktop");
    const std::string big = TgaHeader(32767, 1024, 32, 0x28) + std::string(16, 'x');
    dir.Write("big.tga", big);
    PakWriter writer;
    std::string error;
    ASSERT_TRUE(writer.AddFile("images/big.tga", std::vector<uint8_t>(big.begin(), big.end()), 0, error));
    ASSERT_TRUE(writer.Write(dir / "big.pak", error)) << error;
    GameLog::Open(true, "Palmoria");
    EXPECT_EQ(LoadTGAImage(dir / "big.tga"), nullptr);
    {
        PakInterface pak;
        ASSERT_TRUE(pak.MountPak(dir / "big.pak"));
        EXPECT_EQ(LoadTGAImage("images/big.tga"), nullptr);
    }
    GameLog::Disable();
    std::string log;
    const std::string utf16 = dir.Read("desktop/Palmoria.log");
    for (size_t i = 0; i < utf16.size(); i += 2) log += utf16[i];
    size_t refusals = 0;
    for (size_t at = log.find("its data cannot fill its size 32767 x 1024"); at != std::string::npos;
         at = log.find("its data cannot fill its size 32767 x 1024", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 2u) << log;
}

TEST_F(ImageFilesTest, JpegTwoThousandYieldsNothing) {
    dir.Write("x.j2k", "anything");
    EXPECT_EQ(GetImage(dir / "x", false), nullptr);
    EXPECT_EQ(LoadJ2KImage(dir / "x.j2k"), nullptr);
}
