#pragma once
// Presents frames in an SDL2 window through a streaming ARGB8888 texture: the window layer's
// main window (AttachWindow), or a plain window of its own (OpenWindow).
#include "platform/Presenter.h"

#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlPresenter final : public Presenter {
public:
    SdlPresenter() = default;
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Opens a window of the given client size; false (with the reason in Error()) when no
    // display can be had.
    bool OpenWindow(const std::string& title, int width, int height);
    // Presents into a window owned by the caller, which must outlive the presenter.
    bool AttachWindow(SDL_Window* window);
    // Handles pending window events; false once the window was asked to close.
    bool PumpEvents();
    const std::string& Error() const { return mError; }

    void ClientSize(int& width, int& height) const override;
    bool ShowFrame(const uint32_t* pixels, int width, int height, int pitch) override;

private:
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    int mTextureWidth = 0, mTextureHeight = 0;
    bool mOwnsVideo = false;
    bool mOwnsWindow = false;
    std::string mError;
};

}  // namespace platform
