#pragma once
// Where the mixer's sound goes: the SDL audio device, or nowhere until a test pulls it.
namespace platform {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
};

}  // namespace platform
