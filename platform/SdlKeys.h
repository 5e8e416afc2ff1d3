#pragma once
// SDL key codes to the Windows virtual-key codes the game works with.
#include <cstdint>
#include <string>

namespace platform {

// 0 for keys the game has no code for.
int VirtualKeyFromSdlKey(int32_t sdlKey);
// SDL's key code for a key name such as "F1" or "Return" (0 when unknown); needs the video
// subsystem for names that are not a single character.
int32_t SdlKeyFromName(const std::string& name);

}  // namespace platform
