#pragma once
// SDL2's software renderer behind a plain interface, as the peer the device benchmark measures
// against (SDL headers stay inside platform/). Built only with the benchmarks.
#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlRendererPeer {
public:
    SdlRendererPeer(int width, int height);
    ~SdlRendererPeer();
    SdlRendererPeer(const SdlRendererPeer&) = delete;
    SdlRendererPeer& operator=(const SdlRendererPeer&) = delete;

    // Straight-alpha ARGB pixels; blended: alpha blending, else copied. Returns a texture id.
    int AddTexture(const uint32_t* pixels, int width, int height, bool blended);
    // Draws the whole texture into (x, y, w, h), rotated by degrees about its centre; bilinear.
    void Draw(int texture, int x, int y, int w, int h, double degrees);
    void Flush();
    const uint32_t* Pixels() const;

private:
    SDL_Surface* mTarget = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::vector<SDL_Texture*> mTextures;
};

}  // namespace platform
