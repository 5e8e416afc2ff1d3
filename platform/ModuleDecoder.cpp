#include "platform/ModuleDecoder.h"

#include <libopenmpt/libopenmpt.h>

#include <cmath>

namespace platform {

std::unique_ptr<ModuleDecoder> ModuleDecoder::Open(std::span<const uint8_t> bytes, std::string& error) {
    // Without dithering silence renders as zeros and a render is the same every time; at the
    // song's end a read gives 0 frames and the next seek plays on, as other streams do.
    const openmpt_module_initial_ctl ctls[] = {{"dither", "0"}, {"play.at_end", "continue"}, {nullptr, nullptr}};
    int code = 0;
    const char* message = nullptr;
    openmpt_module* module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent,
                                                                nullptr, openmpt_error_func_ignore, nullptr, &code,
                                                                &message, ctls);
    if (!module) {
        error = message && *message ? message : "not a tracker module";
        if (message) openmpt_free_string(message);
        return nullptr;
    }
    if (message) openmpt_free_string(message);
    std::unique_ptr<ModuleDecoder> decoder(new ModuleDecoder(module));
    decoder->SetLooping(false);
    return decoder;
}

ModuleDecoder::~ModuleDecoder() { openmpt_module_destroy(mModule); }

int64_t ModuleDecoder::TotalFrames() {
    double seconds = openmpt_module_get_duration_seconds(mModule);
    if (!(seconds >= 0) || seconds > 1e9) return -1;
    return int64_t(std::llround(seconds * kRate));
}

long ModuleDecoder::Read(int16_t* out, size_t maxFrames) {
    return long(openmpt_module_read_interleaved_stereo(mModule, kRate, maxFrames, out));
}

bool ModuleDecoder::SeekFrame(int64_t frame) {
    if (frame < 0) return false;
    openmpt_module_set_position_seconds(mModule, double(frame) / kRate);
    return true;
}

void ModuleDecoder::SetLooping(bool looping) {
    // Looping follows the module's own jumps back (its loop part), not just its start.
    openmpt_module_set_repeat_count(mModule, looping ? -1 : 0);
}

bool ModuleDecoder::SeekOrder(int order) {
    if (order < 0 || order >= OrderCount()) return false;
    openmpt_module_set_position_order_row(mModule, order, 0);
    return true;
}

bool ModuleDecoder::SetGain(int32_t millibel) {
    return openmpt_module_set_render_param(mModule, OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL, millibel) != 0;
}

int ModuleDecoder::OrderCount() const { return openmpt_module_get_num_orders(mModule); }

}  // namespace platform
