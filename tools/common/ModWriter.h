#pragma once
// Writes small ProTracker modules ("M.K.", 4 channels, 31 sample slots) for tests, fuzz seeds
// and the demo's music: samples are signed 8-bit, patterns 64 rows, notes given as Amiga periods.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ModWriter {
public:
    static constexpr int kChannels = 4;
    static constexpr int kRows = 64;
    static constexpr uint16_t kPeriodC2 = 428;
    // Effects used by the test songs.
    static constexpr uint8_t kSetVolume = 0xC, kPatternBreak = 0xD, kSetSpeed = 0xF;

    // slot 1..31; volume 0..64; a looping sample repeats whole.
    void SetSample(int slot, std::vector<int8_t> data, int volume, bool loop) {
        mSamples.at(size_t(slot - 1)) = {std::move(data), uint8_t(volume), loop};
    }
    // A new empty pattern; returns its number.
    int AddPattern() {
        mPatterns.emplace_back(size_t(kRows * kChannels * 4), '\0');
        return int(mPatterns.size()) - 1;
    }
    // One cell: period 0 and sample 0 for an effect alone.
    void SetCell(int pattern, int row, int channel, uint16_t period, int sample, uint8_t effect, uint8_t param) {
        char* cell = &mPatterns.at(size_t(pattern))[size_t((row * kChannels + channel) * 4)];
        cell[0] = char((sample & 0xF0) | ((period >> 8) & 0x0F));
        cell[1] = char(period & 0xFF);
        cell[2] = char(((sample & 0x0F) << 4) | (effect & 0x0F));
        cell[3] = char(param);
    }
    void SetOrders(std::vector<uint8_t> orders) { mOrders = std::move(orders); }
    // The song's name, cut to 20 characters.
    void SetTitle(std::string title) { mTitle = std::move(title); }

    std::string Write() const {
        std::string out = mTitle.substr(0, 20);
        out.resize(20, '\0');
        for (const Sample& s : mSamples) {
            std::string name(22, '\0');
            uint16_t words = uint16_t(s.data.size() / 2);
            out += name;
            out += Be16(words);
            out += char(0);  // finetune
            out += char(s.volume);
            out += Be16(0);  // repeat start
            out += Be16(s.loop ? words : 1);
        }
        out += char(mOrders.size());
        out += char(127);
        std::string table(128, '\0');
        for (size_t i = 0; i < mOrders.size() && i < 128; ++i) table[i] = char(mOrders[i]);
        out += table;
        out += "M.K.";
        for (const std::string& p : mPatterns) out += p;
        for (const Sample& s : mSamples) out.append(reinterpret_cast<const char*>(s.data.data()), s.data.size() & ~size_t(1));
        return out;
    }

    // A square wave of the given half period and height, whole cycles, length samples.
    static std::vector<int8_t> Square(size_t length, int halfPeriod, int8_t height) {
        std::vector<int8_t> data(length);
        for (size_t i = 0; i < length; ++i) data[i] = (i / size_t(halfPeriod)) % 2 ? int8_t(-height) : height;
        return data;
    }

    // The tests' song: order p plays pattern p, which starts a looping square note at volume
    // 16 x p (order 0 is silent) and lasts 4 rows at speed 3: 240 ms, 10584 frames at 44.1 kHz.
    static std::string OrderTune(int orders = 4) {
        ModWriter mod;
        mod.SetSample(1, Square(64, 16, 100), 64, true);
        std::vector<uint8_t> list;
        for (int p = 0; p < orders; ++p) {
            mod.AddPattern();
            mod.SetCell(p, 0, 0, kPeriodC2, 1, kSetVolume, uint8_t(16 * p));
            mod.SetCell(p, 0, 1, 0, 0, kSetSpeed, 3);
            mod.SetCell(p, 3, 1, 0, 0, kPatternBreak, 0);
            list.push_back(uint8_t(p));
        }
        mod.SetOrders(list);
        return mod.Write();
    }

private:
    struct Sample {
        std::vector<int8_t> data;
        uint8_t volume = 0;
        bool loop = false;
    };
    static std::string Be16(uint16_t v) { return std::string{char(v >> 8), char(v)}; }

    std::array<Sample, 31> mSamples;
    std::vector<std::string> mPatterns;
    std::vector<uint8_t> mOrders;
    std::string mTitle = "palmoria test";
};
