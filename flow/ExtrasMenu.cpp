/*
 * Serves the wallpaper gallery's script: it reports which wallpapers the current profile has
 * unlocked and copies a chosen one out of the pak into a user folder. SaveWallpaper tries the
 * platform's picture folders in order, making each one if needed. It hands each folder to
 * SaveWallpaperTo, which reads the picture through the pak and writes it atomically. SavedText
 * then turns the folder reached into the notice's message.
 */
#include "flow/ExtrasMenu.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "anim/NoticeMenu.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "data/Assets.h"
#include "data/Localization.h"
#include "data/PakInterface.h"
#include "flow/OpenScreen.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Utf.h"
#include "shell/GameApp.h"
#include "widgets/Board.h"

namespace {
// A wallpaper picture copied out of the data.
constexpr size_t kMaxWallpaperFileBytes = size_t(64) << 20;
}  // namespace

ExtrasMenu::ExtrasMenu() : InterpreterMenu(u"extras") {
    mThroughTransition = true;
    if (gCurrentProfile) gCurrentProfile->mNewWallpaper = false;
}

bool ExtrasMenu::IsPlainFileName(const WString& name) {
    // Rejects, for example, "", "a/b" and "../x".
    return !name.empty() && name.find(u'/') == WString::npos && name.find(u"..") == WString::npos &&
           name.find(u'\0') == WString::npos;
}

// Looked up at each save: a folder made, renamed or removed while the game runs is followed.
bool ExtrasMenu::SaveWallpaper(const WString& name, std::string* savedIn, bool* desktopRefused) {
    if (desktopRefused) *desktopRefused = false;
    // No folder is made for a picture that cannot be had.
    if (!IsPlainFileName(name) || Assets::GetImagePath(name).empty()) return false;
    const std::string desktop = platform::GetDesktopFolder();
    // The first folder that takes the file wins and is reported in savedIn. A folder that cannot
    // be made is skipped without touching desktopRefused.
    for (const std::string& folder : platform::GetPictureFolders()) {
        if (!platform::MakeUserFolder(folder)) continue;
        if (!SaveWallpaperTo(name, folder)) {
            if (desktopRefused && folder == desktop) *desktopRefused = true;
            continue;
        }
        if (savedIn) *savedIn = folder;
        return true;
    }
    return false;
}

WString ExtrasMenu::SavedText(const WString& name, const std::string& folder, bool desktopRefused) {
    std::string shown = folder;
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    std::string home = platform::GetHomeFolder();
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    // Only a whole path part matches. With home "/home/u", "/home/u/Desktop/" becomes "~/Desktop",
    // but "/home/user" stays as it is.
    if (home.size() > 1 && (shown == home || shown.starts_with(home + "/"))) shown = "~" + shown.substr(home.size());
    // Compared with the folder as given, trailing slash included, just as SaveWallpaper compared
    // it with the desktop folder.
    const char16_t* text = folder == platform::GetDesktopFolder() ? u"saved_on_desktop"
                           : desktopRefused                         ? u"saved_in_pictures_desktop_refused"
                                                                    : u"saved_in_pictures";
    return StrFormat(gLocalizedTexts.Get(text), name + u".jpg", platform::Utf8ToUtf16(shown));
}

// The name comes from a script and becomes part of a path: only a plain file name is taken.
// The copy goes through a temporary file, so a failed write leaves nothing half written.
bool ExtrasMenu::SaveWallpaperTo(const WString& name, const std::string& folder) {
    if (!IsPlainFileName(name)) return false;
    const std::string source = Assets::GetImagePath(name);
    if (source.empty()) return false;
    std::vector<uint8_t> bytes;
    // Reading is capped at 64 MiB, and the whole picture is held in memory before anything is
    // written.
    if (!PakReadAll(source + ".jpg", bytes, kMaxWallpaperFileBytes)) return false;
    std::error_code ec;
    // The error_code overload keeps a filesystem error from throwing; such an error then counts as
    // a missing folder.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return false;
    // No separator is added here, so the folder must already end in "/".
    const std::string target = folder + platform::Utf16ToUtf8(name) + ".jpg";
    return platform::WriteFileAtomically(
        target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int ExtrasMenu::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName != u"unlocked") return InterpreterMenu::HandleScriptCommand(command);
    const int index = GetAttributeInt(u"index");
    // Without a current profile, every wallpaper counts as locked.
    const bool unlocked = gCurrentProfile && gCurrentProfile->mWallpapers.count(index) != 0;
    SetVariableInt(command.GetAttribute(u"name"), unlocked ? 1 : 0);
    return 2;
}

void ExtrasMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"wallpaper") {
        std::string folder;
        bool desktopRefused = false;
        if (SaveWallpaper(parameter, &folder, &desktopRefused))
            OpenScreen(
                new NoticeMenu(u"save_wallpaper", SavedText(parameter, folder, desktopRefused), nullptr, u"menu"));
        else
            OpenScreen(new NoticeMenu(u"failed_save_wallpaper", nullptr, u"menu"));
    } else if (action == u"back") {
        // The main menu is shown before this menu leaves its parent.
        if (Board* board = gGameApp ? gGameApp->mBoard : nullptr) board->ShowMainMenu();
        RemoveFromParent();
    } else {
        InterpreterMenu::OnScriptEvent(action, parameter, object);
    }
}
