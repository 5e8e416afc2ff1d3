#pragma once
// The shop's bar: the player's cash (a live value its counter watches) and the buttons "done"
// (on to the level start), "options" and "pause". Built without the sign while a tutorial runs
// ("shop_hud_no_sign": no way out yet); the sign comes with "shop_hud", played once.
#include "anim/AnimationWidget.h"

class ShopHud : public AnimationWidget {
public:
    // cash: the player's cash, watched while the hud lives.
    ShopHud(int32_t* cash, bool withSign);
    ~ShopHud() override;

    // "done" leaves the shop (not while the shop's tutorial runs unfinished); "options" and
    // "pause" open their dialogs.
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    // Plays "shop_hud" once.
    void PlayShowAnimation();
    bool IsShown() const { return mShown; }

    // The shop's tutorial name becomes the player's pending tutorial, its purchases stay for the
    // level, and every screen makes way for the level start. Nothing without a shop host.
    static void LeaveShop();

private:
    bool mShown;
};
