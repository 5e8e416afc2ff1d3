/*
 * Draws textures with SDL's software renderer into a 32-bit ARGB surface that the caller reads
 * back through Pixels. The constructor makes the surface and a renderer drawing into it.
 * AddTexture uploads pixels once and returns an id that Draw uses, and Flush runs any batched
 * drawing into the surface. If the surface or renderer cannot be made, AddTexture returns -1 and
 * Draw and Flush do nothing.
 */
#include "platform/SdlRendererPeer.h"

#include <SDL.h>

namespace platform {

SdlRendererPeer::SdlRendererPeer(int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The hint is set before the renderer exists, so textures made by it default to linear
    // filtering.
    mTarget = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (mTarget) mRenderer = SDL_CreateSoftwareRenderer(mTarget);
}

SdlRendererPeer::~SdlRendererPeer() {
    for (SDL_Texture* t : mTextures) SDL_DestroyTexture(t);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mTarget) SDL_FreeSurface(mTarget);
}

int SdlRendererPeer::AddTexture(const uint32_t* pixels, int width, int height, bool blended) {
    if (!mRenderer) return -1;
    SDL_Texture* t = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return -1;
    // The pitch is width * 4, so the rows must be packed with no padding; 64 pixels wide means 256
    // bytes per row.
    SDL_UpdateTexture(t, nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    mTextures.push_back(t);
    // Ids are indices in creation order, starting at 0. Textures are never removed, so an id stays
    // valid for the peer's lifetime.
    return int(mTextures.size()) - 1;
}

void SdlRendererPeer::Draw(int texture, int x, int y, int w, int h, double degrees) {
    if (!mRenderer || texture < 0 || size_t(texture) >= mTextures.size()) return;
    SDL_Rect dst{x, y, w, h};
    // A zero angle takes the plain copy. Any other angle rotates about the rectangle's centre,
    // because the centre argument is null.
    if (degrees == 0.0) SDL_RenderCopy(mRenderer, mTextures[size_t(texture)], nullptr, &dst);
    else SDL_RenderCopyEx(mRenderer, mTextures[size_t(texture)], nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
}

void SdlRendererPeer::Flush() {
    if (mRenderer) SDL_RenderFlush(mRenderer);
}

const uint32_t* SdlRendererPeer::Pixels() const {
    return mTarget ? static_cast<const uint32_t*>(mTarget->pixels) : nullptr;
}

}  // namespace platform
