#include "flow/ExtrasMenu.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "anim/NoticeMenu.h"
#include "anim/ScriptCommand.h"
#include "data/Assets.h"
#include "data/PakInterface.h"
#include "flow/OpenScreen.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"
#include "platform/AtomicFile.h"
#include "platform/Utf.h"
#include "shell/GameApp.h"
#include "widgets/Board.h"

ExtrasMenu::ExtrasMenu() : InterpreterMenu(u"extras") {
    mThroughTransition = true;
    if (gCurrentProfile) gCurrentProfile->mNewWallpaper = false;
}

bool ExtrasMenu::IsPlainFileName(const WString& name) {
    return !name.empty() && name.find(u'/') == WString::npos && name.find(u"..") == WString::npos &&
           name.find(u'\0') == WString::npos;
}

bool ExtrasMenu::SaveWallpaper(const WString& name) {
    return SaveWallpaperTo(name, gGameApp ? gGameApp->GetDesktopFolder() : std::string());
}

// The name comes from a script and becomes part of a path: only a plain file name is taken.
// The copy goes through a temporary file, so a failed write leaves nothing half written.
bool ExtrasMenu::SaveWallpaperTo(const WString& name, const std::string& folder) {
    if (!IsPlainFileName(name)) return false;
    const std::string source = Assets::GetImagePath(name);
    if (source.empty()) return false;
    std::vector<uint8_t> bytes;
    if (!PakReadAll(source + ".jpg", bytes)) return false;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return false;
    const std::string target = folder + platform::Utf16ToUtf8(name) + ".jpg";
    return platform::WriteFileAtomically(
        target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int ExtrasMenu::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName != u"unlocked") return InterpreterMenu::HandleScriptCommand(command);
    const int index = GetAttributeInt(u"index");
    const bool unlocked = gCurrentProfile && gCurrentProfile->mWallpapers.count(index) != 0;
    SetVariableInt(command.GetAttribute(u"name"), unlocked ? 1 : 0);
    return 2;
}

void ExtrasMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"wallpaper") {
        const bool saved = SaveWallpaper(parameter);
        OpenScreen(new NoticeMenu(saved ? u"save_wallpaper" : u"failed_save_wallpaper", nullptr, u"menu"));
    } else if (action == u"back") {
        if (Board* board = gGameApp ? gGameApp->mBoard : nullptr) board->ShowMainMenu();
        RemoveFromParent();
    } else {
        InterpreterMenu::OnScriptEvent(action, parameter, object);
    }
}
