/*
 * Presents frames in an SDL window through a renderer and one streaming texture. OpenWindow starts
 * the video subsystem and creates a window that it owns. AttachWindow draws into a window that
 * still belongs to its creator. ShowFrame remakes the texture only when the frame size changes,
 * uploads the pixels and stretches them over the whole window.
 */
#include "platform/SdlPresenter.h"

#include <SDL.h>

namespace platform {

SdlPresenter::~SdlPresenter() {
    if (mTexture) SDL_DestroyTexture(mTexture);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    // An attached window is left to its creator, and video is shut down only if OpenWindow started
    // it.
    if (mWindow && mOwnsWindow) SDL_DestroyWindow(mWindow);
    if (mOwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPresenter::OpenWindow(const std::string& title, int width, int height) {
    // Video is started at most once per presenter, matching the single quit in the destructor.
    if (!mOwnsVideo) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            mError = SDL_GetError();
            return false;
        }
        mOwnsVideo = true;
    }
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!mWindow) {
        mError = SDL_GetError();
        return false;
    }
    mOwnsWindow = true;
    mRenderer = SDL_CreateRenderer(mWindow, -1, 0);
    if (!mRenderer) {
        mError = SDL_GetError();
        // A failed renderer leaves the window open and owned, so the destructor still destroys it.
        return false;
    }
    return true;
}

bool SdlPresenter::AttachWindow(SDL_Window* window) {
    mWindow = window;
    mRenderer = SDL_CreateRenderer(mWindow, -1, 0);
    if (!mRenderer) {
        mError = SDL_GetError();
        return false;
    }
    return true;
}

bool SdlPresenter::PumpEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) open = false;
    return open;
}

void SdlPresenter::ClientSize(int& width, int& height) const {
    width = height = 0;
    if (mWindow) SDL_GetWindowSize(mWindow, &width, &height);
}

bool SdlPresenter::ShowFrame(const uint32_t* pixels, int width, int height, int pitch) {
    if (!mRenderer) return false;
    // A texture of the wrong size is replaced before upload, since UpdateTexture with no rectangle
    // writes the whole texture.
    if (!mTexture || mTextureWidth != width || mTextureHeight != height) {
        if (mTexture) SDL_DestroyTexture(mTexture);
        mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!mTexture) return false;
        mTextureWidth = width;
        mTextureHeight = height;
    }
    // The back buffer's alpha means nothing on screen.
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
    if (SDL_UpdateTexture(mTexture, nullptr, pixels, pitch) != 0) return false;
    SDL_RenderClear(mRenderer);
    // Null rectangles stretch the texture over the whole render target, whatever the window's
    // size.
    SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
    SDL_RenderPresent(mRenderer);
    return true;
}

}  // namespace platform
