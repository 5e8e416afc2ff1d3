/*
 * Builds and runs a script-driven screen without a window. It mounts the pak, starts a software
 * device, fills the process-wide asset, font, text and script tables, installs the widget and
 * script hosts, and adds one AnimationWidget to a WidgetManager. Parts holds all of this so the
 * destructor can undo it: widgets first, then hosts, then tables and assets. Tick drives update
 * passes, ClickButton sends mouse events straight to the manager, and WritePng draws the frame and
 * reads back the device's draw buffer. Construction stops at the first failure and leaves a
 * message in GetError; the manager then stays null.
 */
#include "ScriptScreen.h"

#include <map>
#include <vector>

#include "anim/AnimationStats.h"
#include "anim/AnimationWidget.h"
#include "anim/ButtonRecord.h"
#include "anim/LiveValueRegistry.h"
#include "anim/ScriptAppHost.h"
#include "anim/ScriptCommands.h"
#include "data/Assets.h"
#include "data/Localization.h"
#include "data/MyLocalization.h"
#include "data/PakInterface.h"
#include "platform/Utf.h"
#include "render/AssetImage.h"
#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Fonts.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/ImageFiles.h"
#include "render/SysFont.h"
#include "widgets/PlainWidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

// Gives the device the fixed game size, kWidth by kHeight.
class ScreenDeviceHost : public DeviceHost {
public:
    int GetWidth() const override { return ScriptScreen::kWidth; }
    int GetHeight() const override { return ScriptScreen::kHeight; }
};

// The catalogue and the font registry, as the application answers the widgets; the text box
// pieces cut from the nine-cel sheet come first.
class ScreenWidgetHost : public PlainWidgetAppHost {
public:
    ScreenWidgetHost() : PlainWidgetAppHost(ScriptScreen::kWidth, ScriptScreen::kHeight) {}
    Font* GetFont(const WString& name) override { return Fonts::GetFont(name); }
    // Cut text box pieces take precedence over catalogue images of the same name; any other name
    // goes to the catalogue.
    Image* GetImage(const WString& name) override {
        auto it = mPieces.find(name);
        return it != mPieces.end() ? it->second.get() : Assets::GetImageId(name);
    }
    int GetSoundId(const WString& name) override { return Assets::GetSoundId(name); }
    Font* CreateSystemFont(const WString& face, int pointSize) override {
        return new SysFont(platform::Utf16ToUtf8(face), pointSize);
    }

    // "<name>_lt" .. "<name>_rb" from the cels of the sheet, left to right and top to bottom.
    void CutTextBox(D3DInterface* d3d, Image* sheet, const WString& name) {
        // A missing sheet, a sheet without pixels, or one not laid out as 3 by 3 cels leaves no
        // pieces, and the "textbox_*" names then fall through to the catalogue.
        const uint32_t* bits = sheet ? sheet->GetBits() : nullptr;
        if (!bits || sheet->mNumCols != 3 || sheet->mNumRows != 3) return;
        // Cel size comes from integer division: a 100x100 sheet gives 33x33 cels, and its last
        // pixel column and row are never read.
        const int w = sheet->mWidth / 3, h = sheet->mHeight / 3;
        // One buffer is refilled for each of the nine cels.
        std::vector<uint32_t> cel(size_t(w) * size_t(h));
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row) {
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        cel[size_t(y) * w + x] = bits[size_t(row * h + y) * sheet->mWidth + size_t(column * w + x)];
                auto piece = std::make_unique<Image>(d3d, false);
                piece->SetBits(w, h, false, cel.data());
                // The suffix is the column letter then the row letter: column 0, row 2 gives
                // "textbox_lb"; column 1, row 0 gives "textbox_ct".
                mPieces[name + u"_" + u"lcr"[column] + u"tcb"[row]] = std::move(piece);
            }
    }
    void ReleasePieces() { mPieces.clear(); }

private:
    // Owns the cut pieces; ReleasePieces drops them in the destructor before the catalogue is
    // released.
    std::map<WString, std::unique_ptr<Image>> mPieces;
};

// A script host with fixed answers: no script values, the player "Sam", no sound or voice ever
// playing, no notice menus, and ShowMenu ignored.
class ScreenScriptHost : public ScriptAppHost {
public:
    WString GetScriptValue(const WString&) override { return WString(); }
    WString GetPlayerName() override { return u"Sam"; }
    bool IsSoundPlaying(int) override { return false; }
    bool IsVoicePlaying(int) override { return false; }
    void StopSoundLoop(int) override {}
    Widget* CreateNoticeMenu(const WString&) override { return nullptr; }
    void ShowMenu(Widget*) override {}
};

}  // namespace

// Members are destroyed in reverse order, so assets go before the d3d they were made with; the
// manager is reset by hand in the destructor, before the hosts are uninstalled.
struct ScriptScreen::Parts {
    PakInterface pak;
    ScreenDeviceHost deviceHost;
    std::unique_ptr<D3DInterface> d3d;
    std::unique_ptr<DeviceImageAssetHost> assets;
    ScreenWidgetHost widgetHost;
    ScreenScriptHost scriptHost;
    std::unique_ptr<WidgetManager> manager;
    // A WidgetRef rather than a plain pointer, so GetScreen gives null once the script has removed
    // the widget.
    WidgetRef<AnimationWidget> screen;  // its script may take it away
    int coins = 0;
    std::string error;
};

ScriptScreen::ScriptScreen(const std::string& pak, const WString& script) : mParts(std::make_unique<Parts>()) {
    Parts& p = *mParts;
    // Each step below that fails returns at once, leaving error set and the manager null.
    if (!p.pak.MountPak(pak)) {
        p.error = "cannot mount " + pak + ": " + p.pak.GetMountError();
        return;
    }
    p.d3d = std::make_unique<D3DInterface>(&p.deviceHost);
    if (p.d3d->CreateDevice(nullptr, true, false) != RESULT_OK) {
        p.error = "no device";
        return;
    }
    p.assets = std::make_unique<DeviceImageAssetHost>(p.d3d.get());
    Assets::SetHost(p.assets.get());
    { Assets catalogue(false); }
    Fonts::Load(false);
    { MyLocalization texts; }
    gScriptMap.Clear();
    AnimationStats(false, {});
    if (!HasScript(script)) {
        p.error = "no script " + platform::Utf16ToUtf8(script);
        return;
    }
    // Cut before any widget exists, so the script's text boxes find the pieces on their first
    // image lookup.
    p.widgetHost.CutTextBox(p.d3d.get(), Assets::GetImageId(u"textbox_nine"), u"textbox");
    SetWidgetAppHost(&p.widgetHost);
    SetScriptAppHost(&p.scriptHost);
    RegisterScriptCommands();

    p.manager = std::make_unique<WidgetManager>();
    // The same rectangle on both sides keeps widget screen coordinates equal to device pixels,
    // which ClickButton relies on.
    p.manager->SetCoordinateMapping(Rect{0, 0, kWidth, kHeight}, Rect{0, 0, kWidth, kHeight});
    // The manager draws into the device's draw buffer, the same buffer WritePng reads back.
    p.manager->mScreenImage = p.d3d->mDrawBuffer;
    p.screen = new AnimationWidget(script, 0, 0, false);
    // The live value is registered with the Parts as its owner; the destructor releases everything
    // under that owner before Parts goes.
    p.screen->SetVariableInt(u"coins", LiveValueRegistry::Get().Register(&p, &p.coins));
    p.manager->AddChild(p.screen);
}

// Runs whether or not construction finished; steps that need the manager are skipped when it is
// null.
ScriptScreen::~ScriptScreen() {
    Parts& p = *mParts;
    LiveValueRegistry::Get().ReleaseOwner(&p);
    if (p.manager) {
        // The children are removed first and their pending deletions are run while the hosts are
        // still installed.
        p.manager->RemoveAllChildren(true, false);
        p.widgetHost.DeletePending();
        p.manager.reset();
    }
    // Runs again after the manager is gone, for widgets removed while it was being destroyed.
    p.widgetHost.DeletePending();
    SetScriptAppHost(nullptr);
    SetWidgetAppHost(nullptr);
    p.widgetHost.ReleasePieces();
    gScriptMap.Clear();
    gLocalizedTexts.Clear();
    Fonts::ClearFontTable();
    Assets::ReleaseAll();
    Assets::SetHost(nullptr);
    Graphics::ReleaseScratchImages();
}

const std::string& ScriptScreen::GetError() const { return mParts->error; }
AnimationWidget* ScriptScreen::GetScreen() const { return mParts->screen; }
WidgetManager& ScriptScreen::GetManager() const { return *mParts->manager; }
int& ScriptScreen::Coins() { return mParts->coins; }

// Each tick is one update pass, one sub-frame pass with a step of 1, and then deletion of the
// widgets removed during it.
void ScriptScreen::Tick(int count) {
    if (!mParts->manager) return;
    for (int i = 0; i < count; ++i) {
        mParts->manager->UpdateFrame();
        mParts->manager->SubFrameUpdate(1.0f);
        mParts->widgetHost.DeletePending();
    }
}

bool ScriptScreen::ClickButton(const WString& name) {
    const ButtonRecord* record = mParts->screen ? mParts->screen->FindButton(name) : nullptr;
    if (!record || !record->mWidget) return false;
    const Widget* button = record->mWidget;
    // Takes integer halves of the button's size; ToScreenCoords then turns that local point into
    // screen coordinates.
    float x = float(button->mWidth / 2), y = float(button->mHeight / 2);
    button->ToScreenCoords(x, y);
    WidgetManager& manager = *mParts->manager;
    manager.MouseMove(int(x), int(y));
    // Button 1 goes down and up at the same spot with no tick in between, so the whole click
    // happens within this call.
    manager.MouseDown(int(x), int(y), 1);
    manager.MouseUp(int(x), int(y), 1);
    return true;
}

bool ScriptScreen::WritePng(const std::string& path) {
    if (!mParts->manager) return false;
    // Marks the whole screen dirty so the full frame is redrawn; Redraw then presents it before
    // the bits are read.
    mParts->manager->SetDirty();
    mParts->manager->DrawScreen();
    mParts->d3d->Redraw();
    Image* buffer = mParts->d3d->mDrawBuffer;
    const uint32_t* bits = buffer ? buffer->GetBits() : nullptr;
    // Gives false for a missing buffer, missing pixels, or a failed write.
    return bits && WritePNGImage(path, buffer->mWidth, buffer->mHeight, bits);
}
