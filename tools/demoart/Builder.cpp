/*
 * Turns the catalogue's outputs into files or one contact sheet. A full write first prunes stale
 * files from each output's top folder, then renders every matching output: images through Draw and
 * Render, sounds and music through their bytes closures. The contact sheet lays the matching
 * outputs out in a grid. Each cell holds a fitted picture (or a waveform or note icon), cel lines,
 * and a label shrunk to fit. Both entry points share Matches, so one filter string selects the
 * same outputs for each.
 */
#include "tools/demoart/Builder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "render/ImageFiles.h"
#include "tools/demoart/Typeface.h"

namespace demoart {

namespace {

// Any old file is truncated. The result is the stream state after close, so a failed open, write
// or final flush all return false.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

// A prefix test on the path: an empty filter matches everything, and "images/" matches every
// output under images.
bool Matches(const Output& o, const std::string& filter) { return o.path.compare(0, filter.size(), filter) == 0; }

// A waveform picture of a WAV file's samples (16-bit mono after a 44-byte header).
Canvas WaveThumbnail(const std::string& wav, int w, int h) {
    Canvas c(w, h);
    c.Fill(Path::RoundRect(0, 0, float(w), float(h), 8), Rgba::Hex(0x1D3557));
    // Two bytes per sample after the header. A file of 44 bytes or fewer gives zero samples and a
    // flat line. Example: 88244 bytes give 44100 samples.
    const size_t count = wav.size() > 44 ? (wav.size() - 44) / 2 : 0;
    for (int x = 0; x < w; ++x) {
        float peak = 0;
        // Each column takes an equal slice of samples. With 44100 samples and w = 200, column 0
        // covers 0..220 and column 1 covers 220..441. When there are fewer samples than columns,
        // some slices are empty and draw the 1-pixel minimum.
        const size_t from = count * size_t(x) / size_t(w), to = count * size_t(x + 1) / size_t(w);
        for (size_t i = from; i < to; ++i) {
            const auto lo = uint8_t(wav[44 + 2 * i]), hi = uint8_t(wav[45 + 2 * i]);
            // Little-endian signed 16-bit, divided by 32768, so the loudest negative sample gives
            // a peak of 1.
            peak = std::max(peak, std::abs(float(int16_t(uint16_t(lo | hi << 8)))) / 32768.0f);
        }
        const float half = peak * float(h) * 0.45f;
        // A bar reaches at most 45% of the height above and below the middle, and is at least 1
        // pixel tall so silence still shows a line.
        c.Fill(Path::Rect(float(x), float(h) / 2 - half, 1, std::max(1.0f, 2 * half)), Rgba::Hex(0x8ECAE6));
    }
    return c;
}

Canvas MusicThumbnail(int w, int h) {
    Canvas c(w, h);
    c.Fill(Path::RoundRect(0, 0, float(w), float(h), 8), Rgba::Hex(0x2A9D8F));
    // The icon is laid out in a 100-unit square scaled to the smaller side. A 200x100 thumbnail
    // gives s = 1.
    const float s = float(std::min(w, h)) / 100;
    const float cx = float(w) / 2, cy = float(h) / 2;
    const Rgba ink = Rgba::Hex(0xFFF3D6);
    c.Fill(Path::Ellipse(cx - 22 * s, cy + 22 * s, 12 * s, 9 * s), ink);
    c.Fill(Path::Ellipse(cx + 18 * s, cy + 14 * s, 12 * s, 9 * s), ink);
    c.Fill(Path::Rect(cx - 12 * s, cy - 30 * s, 5 * s, 52 * s), ink);
    c.Fill(Path::Rect(cx + 28 * s, cy - 38 * s, 5 * s, 52 * s), ink);
    c.Fill(Path::Polygon({{cx - 12 * s, cy - 30 * s}, {cx + 33 * s, cy - 38 * s}, {cx + 33 * s, cy - 26 * s},
                          {cx - 12 * s, cy - 18 * s}}),
           ink);
    return c;
}

}  // namespace

Canvas Builder::Draw(const Output& output) {
    Canvas canvas(output.width, output.height);
    // An output without a draw function gives a transparent canvas of its size.
    if (output.draw) output.draw(canvas);
    return canvas;
}

std::vector<uint32_t> Builder::Render(const Output& output) { return Draw(output).ToArgb(); }

bool Builder::WriteAll(const std::string& root, const std::string& filter, std::string& error) const {
    // Pruning runs only on a full write. A filtered write never removes files.
    if (filter.empty()) {
        std::set<std::filesystem::path> wanted, folders;
        for (const Output& o : mCatalog.Outputs()) {
            wanted.insert(std::filesystem::path(root) / o.path);
            // The folder is root joined with the path's first component. A path with no '/' yields
            // the file itself, which the is_directory check below then skips.
            folders.insert(std::filesystem::path(root) / o.path.substr(0, o.path.find('/')));
        }
        for (const std::filesystem::path& folder : folders) {
            std::error_code ec;
            if (!std::filesystem::is_directory(folder, ec)) continue;
            std::vector<std::filesystem::path> stale;
            // An iteration error ends the walk for that folder quietly, and removal errors are
            // ignored too.
            for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                if (it->is_regular_file(ec) && !wanted.count(it->path())) stale.push_back(it->path());
            for (const std::filesystem::path& file : stale) std::filesystem::remove(file, ec);
        }
    }
    for (const Output& o : mCatalog.Outputs()) {
        if (!Matches(o, filter)) continue;
        const std::filesystem::path file = std::filesystem::path(root) / o.path;
        std::error_code ec;
        // An error here is ignored; the write that follows then fails and reports the file.
        std::filesystem::create_directories(file.parent_path(), ec);
        bool ok;
        if (o.kind == Output::Kind::Image) {
            const std::vector<uint32_t> pixels = Render(o);
            // Wallpapers leave the game as they are stored, as JPEG.
            ok = o.path.ends_with(".jpg") ? WriteJPEGImage(file.string(), o.width, o.height, pixels.data())
                                          : WritePNGImage(file.string(), o.width, o.height, pixels.data());
        } else {
            const std::string bytes = o.bytes();
            // An empty result counts as a failure and stops the whole run.
            if (bytes.empty()) {
                error = "nothing made for " + o.path;
                return false;
            }
            ok = WriteFile(file.string(), bytes);
        }
        // The first failure stops the loop. Files already written stay on disk.
        if (!ok) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

bool Builder::ContactSheet(const std::string& file, const std::string& filter, int cellWidth,
                           std::string& error) const {
    std::vector<const Output*> shown;
    for (const Output& o : mCatalog.Outputs())
        if (Matches(o, filter)) shown.push_back(&o);
    if (shown.empty()) {
        error = "no output matches \"" + filter + "\"";
        return false;
    }
    // The cell width is clamped to 96..1024, and the picture area is 4:3 above a 30-pixel label.
    // Example: 256 gives a picture 192 high in a cell 222 high.
    const int cellW = std::clamp(cellWidth, 96, 1024), pictureH = cellW * 3 / 4, labelH = 30;
    // Columns fill a sheet about 2048 pixels wide, never more than there are outputs and never
    // fewer than 1. For example, 256-wide cells give 8 columns and 1024-wide cells give 2.
    const int columns = std::max(1, std::min(int(shown.size()), 2048 / cellW));
    // Rounds up: 10 outputs in 8 columns need 2 rows.
    const int rowsCount = (int(shown.size()) + columns - 1) / columns;
    Canvas sheet(columns * cellW, rowsCount * (pictureH + labelH));
    sheet.Clear(Rgba::Hex(0xF4F1EA));
    const OutlineFont& font = Typeface::Regular();
    for (size_t i = 0; i < shown.size(); ++i) {
        const Output& o = *shown[i];
        const int cx = int(i) % columns * cellW, cy = int(i) / columns * (pictureH + labelH);
        // A 6-pixel margin surrounds the picture box.
        const float boxW = float(cellW - 12), boxH = float(pictureH - 12);
        // A checker board under the picture shows its transparent parts.
        sheet.Fill(Path::Rect(float(cx + 6), float(cy + 6), boxW, boxH),
                   Paint::Custom([](float x, float y) {
                       return (int(x) / 8 + int(y) / 8) % 2 ? Rgba::Hex(0xD8D8D8) : Rgba::Hex(0xFFFFFF);
                   }));
        // A sound calls bytes, which makes the whole file just for the thumbnail. Music shows a
        // fixed icon and never calls bytes.
        Canvas picture = o.kind == Output::Kind::Image ? Draw(o)
                         : o.kind == Output::Kind::Sound ? WaveThumbnail(o.bytes(), 200, 100)
                                                         : MusicThumbnail(200, 100);
        // The picture fits the box with its aspect kept, but is enlarged at most 3 times. A 32x32
        // sprite in a 244x180 box is scaled 3 rather than 5.6.
        const float scale = std::min({boxW / float(picture.Width()), boxH / float(picture.Height()), 3.0f});
        // The leftover space is split evenly, so the picture sits centred in its box.
        const float px = float(cx) + 6 + (boxW - float(picture.Width()) * scale) / 2;
        const float py = float(cy) + 6 + (boxH - float(picture.Height()) * scale) / 2;
        sheet.DrawTransformed(picture, Affine::Scale(scale, scale).Then(Affine::Translate(px, py)));
        // Cel lines on sheets.
        if (o.kind == Output::Kind::Image)
            for (int c = 1; c < o.columns; ++c)
                sheet.Fill(Path::Rect(px + float(c) * float(o.width / o.columns) * scale, py, 1,
                                      float(o.height) * scale),
                           Rgba::Hex(0xFF0066, 0.35f));
        // These row lines match the column lines above. Each cel's size is the sheet size divided
        // as integers by its columns or rows.
        if (o.kind == Output::Kind::Image)
            for (int r = 1; r < o.rows; ++r)
                sheet.Fill(Path::Rect(px, py + float(r) * float(o.height / o.rows) * scale, float(o.width) * scale, 1),
                           Rgba::Hex(0xFF0066, 0.35f));
        std::string label = o.path;
        // Drops the 7-character "images/" prefix to save room.
        if (label.rfind("images/", 0) == 0) label = label.substr(7);
        // The label shrinks from 12 in half steps until it fits cellW - 8. It stops at 7, even if
        // the label still overflows.
        float size = 12;
        while (size > 7 && font.Width(label, size) > float(cellW - 8)) size -= 0.5f;
        // The label's baseline sits 14 pixels below the picture area.
        sheet.Fill(font.Text(label, size, float(cx + 6), float(cy + pictureH + 14)), Rgba::Hex(0x222222));
    }
    const std::vector<uint32_t> pixels = sheet.ToArgb();
    if (!WritePNGImage(file, sheet.Width(), sheet.Height(), pixels.data())) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace demoart
