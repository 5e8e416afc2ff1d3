#pragma once
// Tracker modules (MOD, S3M, XM, IT and the other formats libopenmpt reads), rendered to
// 44.1 kHz 16-bit stereo for a stream of the mixer. Loaded whole from memory.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/StreamDecoder.h"

struct openmpt_module;

namespace platform {

class ModuleDecoder final : public StreamDecoder {
public:
    static constexpr int kRate = 44100;

    // None when the bytes hold no module the library can read; error then says why.
    static std::unique_ptr<ModuleDecoder> Open(std::span<const uint8_t> bytes, std::string& error);
    ~ModuleDecoder() override;
    ModuleDecoder(const ModuleDecoder&) = delete;
    ModuleDecoder& operator=(const ModuleDecoder&) = delete;

    int Channels() const override { return 2; }
    int SampleRate() const override { return kRate; }
    int64_t TotalFrames() override;
    long Read(int16_t* out, size_t maxFrames) override;
    bool SeekFrame(int64_t frame) override;
    void SetLooping(bool looping) override;
    bool SeekOrder(int order) override;
    bool SetGain(int32_t millibel) override;

    int OrderCount() const;

private:
    explicit ModuleDecoder(::openmpt_module* module) : mModule(module) {}
    ::openmpt_module* mModule;
};

}  // namespace platform
