/*
 * Collects every output of the demo set as a path, a note and a closure. Nothing is drawn or
 * synthesised until a consumer calls draw or bytes. Demo builds the one shared catalogue by
 * running each art set's Add in a fixed order. That order becomes the order of Outputs, and so of
 * the manifest, written files and contact sheet. Manifest formats each output's size by kind and
 * groups consecutive outputs that share a folder.
 */
#include "tools/demoart/Catalog.h"

#include <cstdio>

#include "tools/demoart/CharacterArt.h"
#include "tools/demoart/IslandFamilyArt.h"
#include "tools/demoart/LagoonArt.h"
#include "tools/demoart/MenuArt.h"
#include "tools/demoart/MinigameArt.h"
#include "tools/demoart/MusicSet.h"
#include "tools/demoart/ResortArt.h"
#include "tools/demoart/ScreenArt.h"
#include "tools/demoart/ShopArt.h"
#include "tools/demoart/SlopesArt.h"
#include "tools/demoart/SoundSet.h"
#include "tools/demoart/Synth.h"
#include "tools/demoart/UiArt.h"
#include "tools/demoart/WaveFile.h"

namespace demoart {

const Catalog& Catalog::Demo() {
    // A function-local static, built on the first call and shared afterwards.
    static const Catalog catalog = [] {
        Catalog c;
        UiArt::Add(c);
        ResortArt::Add(c);
        CharacterArt::Add(c);
        MinigameArt::Add(c);
        ScreenArt::Add(c);
        ShopArt::Add(c);
        MenuArt::Add(c);
        SoundSet::Add(c);
        MusicSet::Add(c);
        IslandFamilyArt::Add(c);
        SlopesArt::Add(c);
        LagoonArt::Add(c);
        return c;
    }();
    return catalog;
}

void Catalog::Image(std::string path, int width, int height, std::string note, std::function<void(Canvas&)> draw) {
    Output o;
    o.kind = Output::Kind::Image;
    o.path = std::move(path);
    o.width = width;
    o.height = height;
    o.note = std::move(note);
    o.draw = std::move(draw);
    mOutputs.push_back(std::move(o));
}

void Catalog::Sheet(std::string path, int celWidth, int celHeight, int columns, int rows, std::string note,
                    std::function<void(Canvas&, int)> drawCel) {
    Output o;
    o.kind = Output::Kind::Image;
    o.path = std::move(path);
    // The sheet size is the cel size times the grid: 72x112 cels in 4 columns and 1 row make
    // 288x112.
    o.width = celWidth * columns;
    o.height = celHeight * rows;
    o.columns = columns;
    o.rows = rows;
    o.note = std::move(note);
    // The lambda captures by value, so the sheet still draws after Sheet returns. Each cel gets a
    // fresh transparent canvas, and cels run row-major: with 4 columns, index 5 goes to column 1,
    // row 1.
    o.draw = [=](Canvas& sheet) {
        for (int i = 0; i < columns * rows; ++i) {
            Canvas cel(celWidth, celHeight);
            drawCel(cel, i);
            sheet.Draw(cel, (i % columns) * celWidth, (i / columns) * celHeight);
        }
    };
    mOutputs.push_back(std::move(o));
}

void Catalog::Sound(std::string path, double seconds, std::string note, std::function<std::vector<float>()> make) {
    Output o;
    o.kind = Output::Kind::Sound;
    o.path = std::move(path);
    o.seconds = seconds;
    o.note = std::move(note);
    // Synthesis and WAV encoding at Synth::kRate run on every bytes call. The stored seconds feed
    // only the manifest.
    o.bytes = [make = std::move(make)] { return WaveFile::Encode(make(), Synth::kRate); };
    mOutputs.push_back(std::move(o));
}

void Catalog::Music(std::string path, std::string note, std::function<std::string()> make) {
    Output o;
    o.kind = Output::Kind::Music;
    o.path = std::move(path);
    o.note = std::move(note);
    // The module bytes come straight from the caller's closure.
    o.bytes = std::move(make);
    mOutputs.push_back(std::move(o));
}

std::string Catalog::Manifest() const {
    std::string out =
        "# The demo's generated art, sounds and music, as tools/demoart writes them (`demoart --list`).\n"
        "# Paths are inside the pak. Images: width x height, and for a sheet the columns x rows of\n"
        "# equal cels and the cel size (frames run left to right, top to bottom). Sounds: 16-bit\n"
        "# mono 44.1 kHz WAV, length in seconds. Music: 4-channel MOD modules that loop (the build\n"
        "# renders the title tune into tunes/title_theme.ogg with tools/oggmusic for the catalogue).\n";
    std::string folder;
    for (const Output& o : mOutputs) {
        // The folder keeps its trailing '/'. A path without '/' gives an empty folder, because
        // npos + 1 wraps to 0.
        const std::string dir = o.path.substr(0, o.path.rfind('/') + 1);
        // A blank line opens each run of outputs in one folder. A folder that returns after
        // another therefore starts a new group.
        if (dir != folder) {
            folder = dir;
            out += "\n";
        }
        char size[64];
        // A sheet reads like "288x112 cels 4x1 of 72x112". Single images show only their size.
        if (o.kind == Output::Kind::Image && (o.columns > 1 || o.rows > 1))
            std::snprintf(size, sizeof size, "%dx%d cels %dx%d of %dx%d", o.width, o.height, o.columns, o.rows,
                          o.width / o.columns, o.height / o.rows);
        else if (o.kind == Output::Kind::Image)
            std::snprintf(size, sizeof size, "%dx%d", o.width, o.height);
        else if (o.kind == Output::Kind::Sound)
            std::snprintf(size, sizeof size, "%.2f s", o.seconds);
        else
            std::snprintf(size, sizeof size, "module");
        char line[512];
        // The path is padded to 44 columns and the size to 30. A longer line is cut at 511
        // characters.
        std::snprintf(line, sizeof line, "%-44s %-30s %s\n", o.path.c_str(), size, o.note.c_str());
        out += line;
    }
    return out;
}

}  // namespace demoart
