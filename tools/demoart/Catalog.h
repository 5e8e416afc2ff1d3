#pragma once
// Every file the builder writes: pictures (single images or sprite sheets of equal cels, read
// left to right, top to bottom), sound effects and music, each with what it shows. The
// manifest is made from this list, so it always names exactly what is written.
#include <functional>
#include <string>
#include <vector>

#include "tools/demoart/Canvas.h"

namespace demoart {

struct Output {
    enum class Kind { Image, Sound, Music };
    Kind kind = Kind::Image;
    std::string path;  // under the output folder, '/' separated
    int width = 0, height = 0;
    int columns = 1, rows = 1;
    double seconds = 0;  // sounds
    std::string note;
    std::function<void(Canvas&)> draw;     // images: draws into a canvas of the image's size
    std::function<std::string()> bytes;    // sounds and music: the whole file
};

class Catalog {
public:
    // The whole demo art set.
    static const Catalog& Demo();

    void Image(std::string path, int width, int height, std::string note, std::function<void(Canvas&)> draw);
    // A sheet of columns x rows cels of celWidth x celHeight; draw is called once per cel with a
    // cel-sized canvas and the cel's index.
    void Sheet(std::string path, int celWidth, int celHeight, int columns, int rows, std::string note,
               std::function<void(Canvas&, int)> drawCel);
    void Sound(std::string path, double seconds, std::string note, std::function<std::vector<float>()> make);
    void Music(std::string path, std::string note, std::function<std::string()> make);

    const std::vector<Output>& Outputs() const { return mOutputs; }
    // One line per output, grouped by folder, with a header saying how to read it.
    std::string Manifest() const;

private:
    std::vector<Output> mOutputs;
};

}  // namespace demoart
