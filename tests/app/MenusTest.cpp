// The menus around the game, played in the real game on the demo pak: the options (sliders to
// volumes and mouse speed, the screen mode and cursors applied on close, the settings kept for
// the next run), the help pages' bounds, the extras and their wallpaper saving, the pause menu,
// the credits and the testing screen.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "GameTestUtil.h"
#include "anim/ConfirmMenu.h"
#include "anim/NoticeMenu.h"
#include "anim/SwapScreens.h"
#include "core/StringUtil.h"
#include "platform/Utf.h"
#include "data/PakInterface.h"
#include "flow/CreditsMenu.h"
#include "flow/ExtrasMenu.h"
#include "flow/HelpMenu.h"
#include "flow/OpenScreen.h"
#include "flow/OptionsMenu.h"
#include "flow/LevelFlow.h"
#include "flow/PauseMenu.h"
#include "flow/TestingMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"
#include "platform/AtomicFile.h"
#include "platform/ProductVersion.h"
#include "widgets/Board.h"
#include "widgets/Checkbox.h"
#include "widgets/Slider.h"
#include "tests/support/ScopedFlush.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Fixture for the menu tests: each test starts a run itself, and the helpers below drive the real
// screens through mouse moves, clicks and ticks rather than calling their handlers.
class MenusTest : public GameRunTest {
protected:
    // Every test that needs the main menu comes through here, so all of them play as the same new
    // player.
    MainMenu* ReachMenu() { return ReachMainMenuAsNewPlayer(u"Mirel"); }

    // Presses a button of the main menu and waits until the screen of that type is in front.
    template <class T>
    T* OpenFromMainMenu(const char16_t* button) {
        // Both lookups return nullptr instead of failing, so a missing menu or button shows up as
        // the caller's non-null assertion.
        MainMenu* menu = Find<MainMenu>();
        if (!menu) return nullptr;
        ButtonWidget* widget = Button(*menu, button);
        if (!widget) return nullptr;
        ClickOn(*widget);
        // Waiting until the screen is also the active menu matters: a screen can already exist
        // during its opening transition, before it takes input, and a test acting on it then would
        // race the transition.
        TickUntil([&] { return Find<T>() && mApp->GetActiveMenu() == Find<T>(); }, 300);
        return Find<T>();
    }
    // A press on the slider's track at that share of its length (away from the thumb).
    void PressSlider(const Slider& slider, double share) {
        // The share is taken along the slider's own width and the press goes at mid-height;
        // ToScreenCoords turns that local point into window coordinates in place. For example,
        // share 0.5 on a 200-pixel slider gives x = 100 before the conversion.
        float x = float(share * slider.mWidth), y = slider.mHeight / 2.0f;
        slider.ToScreenCoords(x, y);
        mGame->MouseMove(int(x), int(y));
        mGame->Click(int(x), int(y));
        // One tick lets the loop handle the click, so the caller can read the new volume straight
        // after.
        mGame->Tick(1);
    }
    static std::string ReadFile(const fs::path& path) { return TempDir::ReadTestFile(path.string()); }
};

// The cases fit speed = 1 + value × 19, rounded with halves going up: 0.5 gives 9.5, rounded to
// 10, so speed 11; 0.02 gives 0.38, so speed 1; 0.03 gives 0.57, so speed 2.
TEST(OptionsMenuValues, SliderValuesGiveMouseSpeedsHalvesUp) {
    const struct {
        double value;
        int speed;
    } cases[] = {{0.0, 1}, {0.02, 1}, {0.03, 2}, {0.5, 11}, {0.97, 19}, {0.98, 20}, {1.0, 20}};
    for (const auto& c : cases) EXPECT_EQ(OptionsMenu::MouseSpeedFromSlider(c.value), c.speed) << c.value;
    // Every speed survives the way to the slider and back (the thumb snaps to it).
    for (int speed = 1; speed <= 20; ++speed)
        EXPECT_EQ(OptionsMenu::MouseSpeedFromSlider(OptionsMenu::SliderFromMouseSpeed(speed)), speed);
}

TEST_F(MenusTest, SlidersSetTheVolumesWhileTheDialogIsOpenAndTheNextRunKeepsThem) {
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    OptionsMenu* options = OpenFromMainMenu<OptionsMenu>(u"options");
    ASSERT_NE(options, nullptr);
    // Opened from the main menu, the dialog tells its script so through this variable.
    EXPECT_EQ(options->GetVariable(u"main-menu"), u"1");
    // The thumbs start at the volumes (0.85 by default), so the presses land on the track.
    const struct {
        double share;
    } presses[] = {{0.5}, {0.25}, {0.1}};
    // Music goes to 0.5, 0.25 and 0.1, and effects go 0.2 above that, to 0.7, 0.45 and 0.3. Each
    // press falls below the thumb left by the press before, and the last pair, 0.1 and 0.3, is
    // what the second run must read back.
    for (const auto& p : presses) {
        PressSlider(*options->GetMusicSlider(), p.share);
        EXPECT_NEAR(mApp->GetMusicVolume(), p.share, 0.01);
        PressSlider(*options->GetSfxSlider(), p.share + 0.2);
        EXPECT_NEAR(mApp->GetSfxVolume(), p.share + 0.2, 0.01);
    }
    // A window run hides the mouse speed; the desktop's speed rules there.
    EXPECT_FALSE(options->GetMouseSlider()->mVisible);
    EXPECT_EQ(options->GetVariable(u"visible-mouse"), u"0");
    // The checkbox is clicked like a player would click it, and the app flag must follow before
    // the dialog closes.
    const bool cursorsBefore = options->GetCustomCursorBox()->IsChecked();
    ClickOn(*options->GetCustomCursorBox());
    EXPECT_NE(options->GetCustomCursorBox()->IsChecked(), cursorsBefore);
    const bool cursors = options->GetCustomCursorBox()->IsChecked();
    EXPECT_EQ(mApp->mCustomCursorsEnabled, cursors);  // at once
    ButtonWidget* close = Button(*options, u"close");
    ASSERT_NE(close, nullptr);
    ClickOn(*close);
    ASSERT_TRUE(TickUntil([&] { return Find<OptionsMenu>() == nullptr; }, 300));
    // Nothing in this dialog touched the screen mode, so the run is still windowed after the
    // close.
    EXPECT_TRUE(mApp->mIsWindowed);
    // Ending the run with exit code 0 is what writes the settings that the second run reads.
    ASSERT_EQ(EndRun(), 0);

    StartRun();
    ASSERT_NE(ReachTitle(), nullptr);
    EXPECT_NEAR(mApp->GetMusicVolume(), 0.1, 0.01);
    EXPECT_NEAR(mApp->GetSfxVolume(), 0.3, 0.01);
    EXPECT_EQ(mApp->mCustomCursorsEnabled, cursors);
}

TEST_F(MenusTest, FullScreenFromTheDialogShowsTheMouseSpeedAndAppliesOnClose) {
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    OptionsMenu* options = OpenFromMainMenu<OptionsMenu>(u"options");
    ASSERT_NE(options, nullptr);
    // The box reacts at once: the mouse slider and its script variable appear, but the app's
    // screen mode waits for the close.
    options->GetFullScreenBox()->SetChecked(true, true);
    EXPECT_TRUE(options->GetMouseSlider()->mVisible);
    EXPECT_EQ(options->GetVariable(u"visible-mouse"), u"1");
    EXPECT_TRUE(mApp->mIsWindowed);  // not before the dialog closes
    // The mouse-speed slider: a value sets the speed at once, a release snaps the thumb to it.
    options->SliderValueChanged(options->GetMouseSlider()->mId, 0.5);
    EXPECT_EQ(mApp->GetMouseSpeed(), 11);
    // The value 0.52 maps to a speed but is not that speed's own slider value. After the release,
    // the thumb must sit exactly on the value that maps back to the current speed.
    options->GetMouseSlider()->SetValue(0.52);
    options->SliderValueChanged(options->GetMouseSlider()->mId, 0.52);
    options->SliderReleased(options->GetMouseSlider()->mId, 0.52);
    EXPECT_DOUBLE_EQ(options->GetMouseSlider()->GetValue(), OptionsMenu::SliderFromMouseSpeed(mApp->GetMouseSpeed()));
    // Closing through the script event is what applies the mode: the app leaves its window, and
    // the test window's spec turns full screen.
    options->OnScriptEvent(u"close", u"", 0);
    EXPECT_FALSE(mApp->mIsWindowed);
    EXPECT_TRUE(mGame->Window().Spec().fullScreen);
    ASSERT_TRUE(TickUntil([&] { return Find<OptionsMenu>() == nullptr; }, 300));

    // Opened again in full screen, the slider shows from the start; unchecking goes back.
    auto* again = new OptionsMenu(u"pause");
    OpenScreen(again);
    mGame->Tick(1);
    EXPECT_TRUE(again->GetMouseSlider()->mVisible);
    EXPECT_EQ(again->GetVariable(u"has-mouse"), u"1");
    EXPECT_EQ(again->GetVariable(u"pause"), u"1");
    // Unchecking hides the slider at once, and the close brings the window back.
    again->GetFullScreenBox()->SetChecked(false, true);
    EXPECT_FALSE(again->GetMouseSlider()->mVisible);
    again->OnScriptEvent(u"close", u"", 0);
    EXPECT_TRUE(mApp->mIsWindowed);
    EXPECT_FALSE(mGame->Window().Spec().fullScreen);
}

TEST_F(MenusTest, WhereNoWindowFitsUncheckingFullScreenExplainsAndKeepsIt) {
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    // With full screen forced, the dialog refuses the uncheck: the box stays checked and a notice
    // explains why.
    mApp->mForceFullscreen = true;
    auto* options = new OptionsMenu(u"main-menu");
    OpenScreen(options);
    mGame->Tick(1);
    options->GetFullScreenBox()->SetChecked(false, true);
    EXPECT_TRUE(options->GetFullScreenBox()->IsChecked());
    NoticeMenu* notice = Find<NoticeMenu>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetVariable(u"title"), u"Full screen only");
    // Closing applies the box as it still stands, so the app does not go back to a window.
    options->OnScriptEvent(u"close", u"", 0);
    EXPECT_FALSE(mApp->mIsWindowed);
}

TEST_F(MenusTest, MainMenuInTheOptionsAsksFirst) {
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    auto* options = new OptionsMenu(u"pause");
    OpenScreen(options);
    mGame->Tick(1);
    // Going to the main menu first opens a confirmation, and the options dialog stays open beneath
    // it.
    options->OnScriptEvent(u"main-menu", u"", 0);
    EXPECT_NE(Find<ConfirmMenu>(), nullptr);
    EXPECT_NE(Find<OptionsMenu>(), nullptr);
}

// The frame's buttons pressed with the mouse, a press every n ticks for n from 1 to 100 (a
// person clicking fast or slow): each press on "Next" shows the next page, each on "Back" the
// page before, in order, one per press.
TEST_F(MenusTest, HelpPagesComeInOrderOnePerPressAtEveryPace) {
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    HelpMenu* help = OpenFromMainMenu<HelpMenu>(u"help");
    ASSERT_NE(help, nullptr);
    // A run of last presses goes from page 0 to the last page, and the same number brings it back.
    // Each pace therefore starts on page 0.
    const int last = help->GetPageCount() - 1;
    // Each press goes to the centre of the frame button in window coordinates and does not tick.
    // The wait between presses is the caller's Tick(pace).
    auto press = [&](const char16_t* name) {
        const Widget& button = *help->FindButton(name)->mWidget;
        float x = button.mWidth / 2.0f, y = button.mHeight / 2.0f;
        button.ToScreenCoords(x, y);
        mGame->MouseMove(int(x), int(y));
        mGame->Click(int(x), int(y));
    };
    // That is 100 paces of 2 × last presses each; with the 11 pages checked in the next test, it
    // comes to 2000 presses.
    for (int pace = 1; pace <= 100; ++pace) {
        for (const auto& [name, step] : {std::pair{u"next", 1}, std::pair{u"previous", -1}}) {
            for (int n = 0; n < last; ++n) {
                const int before = help->GetPageIndex();
                press(name);
                mGame->Tick(pace);
                // ASSERT stops the test at the first page out of order, and its message gives the
                // press and the pace that broke it.
                ASSERT_EQ(help->GetPageIndex(), before + step) << "press " << n << " every " << pace << " ticks";
                // Besides the index, the page shown must run the script for that index, so an
                // index that moved without its page would fail here.
                ASSERT_EQ(help->GetPage()->GetScript()->mName, HelpMenu::PageScript(u"full_screen", before + step));
            }
        }
    }
}

TEST_F(MenusTest, HelpPagesStopAtBothEndsAndThePagesSwitchTheFrameButtons) {
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    HelpMenu* help = OpenFromMainMenu<HelpMenu>(u"help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetPageCount(), 11);
    const int last = help->GetPageCount() - 1;
    EXPECT_EQ(help->GetPageIndex(), 0);
    EXPECT_EQ(help->GetPage()->GetScript()->mName, u"help_menu_full_screen_0");
    // Reads the disabled flag of the frame button's widget, which the pages switch on and off.
    auto disabled = [&](const char16_t* name) { return help->FindButton(name)->mWidget->mDisabled; };
    EXPECT_TRUE(disabled(u"previous"));
    EXPECT_FALSE(disabled(u"next"));

    // Back at the first page, forward past the last, back past the first.
    std::vector<std::pair<const char16_t*, int>> steps = {{u"previous", 0}};
    for (int page = 1; page <= last; ++page) steps.push_back({u"next", page});
    steps.push_back({u"next", last});
    for (int page = last - 1; page >= 0; --page) steps.push_back({u"previous", page});
    steps.push_back({u"previous", 0});
    for (const auto& [event, page] : steps) {
        help->OnScriptEvent(event, u"", 0);
        mGame->Tick(1);
        EXPECT_EQ(help->GetPageIndex(), page) << "after " << platform::Utf16ToUtf8(event);
        EXPECT_EQ(help->GetPage()->GetScript()->mName, HelpMenu::PageScript(u"full_screen", page));
        // Next is disabled only on the last page, and Back only on the first.
        EXPECT_EQ(disabled(u"next"), page == last) << "on page " << page;
        EXPECT_EQ(disabled(u"previous"), page == 0) << "on page " << page;
    }
    EXPECT_FALSE(disabled(u"next"));
    // A message from a widget that is not the page on show changes nothing.
    help->OnAnimationMessage(help->mId, u"disable_exit");
    EXPECT_FALSE(disabled(u"exit"));
    ClickOn(*help->FindButton(u"exit")->mWidget);
    ASSERT_TRUE(TickUntil([&] { return Find<HelpMenu>() == nullptr; }, 300));
    EXPECT_NE(Find<MainMenu>(), nullptr);
}

TEST_F(MenusTest, WallpapersAreSavedWholeOrNotAtAll) {
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    // Every save in this test goes to a folder inside the test's temporary directory.
    const fs::path desktop = fs::path(mFolders.dir / "desktop");
    fs::create_directories(desktop);
    // The folder is passed with its trailing slash, as SaveWallpaperTo takes it in every call that
    // succeeds.
    const std::string folder = desktop.string() + "/";
    std::vector<uint8_t> source;
    // The source picture is read straight from the pak, with a cap of 64 MiB (64 << 20), to
    // compare bytes with the saved copy.
    ASSERT_TRUE(PakReadAll("images/screens/wallpaper_2.jpg", source, size_t(64) << 20));

    EXPECT_TRUE(ExtrasMenu::SaveWallpaperTo(u"wallpaper_2", folder));
    // The saved file must be a byte-for-byte copy of the picture in the pak.
    EXPECT_EQ(ReadFile(desktop / "wallpaper_2.jpg"), std::string(source.begin(), source.end()));
    // Again over the saved one.
    EXPECT_TRUE(ExtrasMenu::SaveWallpaperTo(u"wallpaper_2", folder));

    // The names try to leave the folder, or are empty, or are unknown. The WString length of 12
    // keeps the embedded NUL in the name. The last two entries give a folder that does not exist
    // and an empty folder.
    const struct {
        WString name;
        std::string folder;
    } refused[] = {
        {u"../wallpaper_2", folder},      {u"sub/wallpaper_2", folder},      {u"..", folder},
        {u"", folder},                    {WString(u"wall\0paper_2", 12), folder}, {u"no_such_picture", folder},
        {u"wallpaper_1", folder + "missing/"}, {u"wallpaper_1", ""},
    };
    for (const auto& r : refused) EXPECT_FALSE(ExtrasMenu::SaveWallpaperTo(r.name, r.folder)) << r.folder;

    // A write that cannot reach the disk and a name that cannot be taken leave no file.
    {
        // The replaced flush returns -1 for every file, so the write of wallpaper_1 fails after
        // its data is produced.
        ScopedFlush failing([](int) { return -1; });
        EXPECT_FALSE(ExtrasMenu::SaveWallpaperTo(u"wallpaper_1", folder));
    }
    // A directory takes the file's name, so the save cannot put wallpaper_3.jpg there.
    fs::create_directories(desktop / "wallpaper_3.jpg");
    EXPECT_FALSE(ExtrasMenu::SaveWallpaperTo(u"wallpaper_3", folder));
    // The listing holds only the first good save and the blocking directory. Neither failure may
    // leave wallpaper_1.jpg or any other file behind.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(desktop)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"wallpaper_2.jpg", "wallpaper_3.jpg"}));
    EXPECT_TRUE(fs::is_directory(desktop / "wallpaper_3.jpg"));
}

TEST_F(MenusTest, TheExtrasShowTheUnlockedWallpapersAndTellHowSavingWent) {
    const fs::path desktop = fs::path(mFolders.dir / "desktop");
    fs::create_directories(desktop);
    // The variable is set before the run starts, so the saves in this test land in the temporary
    // desktop.
    ScopedEnv desktopDir("XDG_DESKTOP_DIR", desktop.string());
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    gCurrentProfile->mWallpapers = {2};
    gCurrentProfile->mNewWallpaper = true;
    // The main menu announces a new wallpaper; the extras clear the hint.
    SwapScreens([&] { mApp->mBoard->ShowMainMenu(); });
    ASSERT_NE(ReachedMainMenu(), nullptr);
    EXPECT_EQ(Find<MainMenu>()->GetVariable(u"new-wallpaper"), u"1");
    ExtrasMenu* extras = OpenFromMainMenu<ExtrasMenu>(u"extras");
    ASSERT_NE(extras, nullptr);
    // Opening the extras clears the profile's flag; the main menu's hint goes when it is shown
    // next.
    EXPECT_FALSE(gCurrentProfile->mNewWallpaper);
    EXPECT_EQ(extras->GetVariable(u"has-1"), u"0");
    EXPECT_EQ(extras->GetVariable(u"has-2"), u"1");
    EXPECT_EQ(extras->GetVariable(u"has-3"), u"0");
    // A locked wallpaper has no save button, only its has-N variable set to 0.
    EXPECT_EQ(extras->FindButton(u"save1"), nullptr);

    ClickOn(*Button(*extras, u"save2"));
    ASSERT_NE(Find<NoticeMenu>(), nullptr);
    EXPECT_EQ(Find<NoticeMenu>()->GetVariable(u"title"), u"Wallpaper saved");
    EXPECT_TRUE(fs::is_regular_file(desktop / "wallpaper_2.jpg"));
    Find<NoticeMenu>()->OnScriptEvent(u"close", u"", 0);
    ASSERT_TRUE(TickUntil([&] { return Find<NoticeMenu>() == nullptr; }, 300));

    // The event's argument names the picture, and a name leading out of the folder ends in the
    // failure notice rather than a file.
    extras->OnScriptEvent(u"wallpaper", u"../wallpaper_2", 0);
    ASSERT_NE(Find<NoticeMenu>(), nullptr);
    EXPECT_EQ(Find<NoticeMenu>()->GetVariable(u"title"), u"Not saved");
    Find<NoticeMenu>()->OnScriptEvent(u"close", u"", 0);
    ASSERT_TRUE(TickUntil([&] { return Find<NoticeMenu>() == nullptr; }, 300));

    extras->OnScriptEvent(u"back", u"", 0);
    MainMenu* menu = ReachedMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetVariable(u"new-wallpaper"), u"0");
    EXPECT_EQ(Find<ExtrasMenu>(), nullptr);
}

// The folder a saved wallpaper goes to, as the user's desktop names it: the desktop folder
// (made when missing), else the pictures folder; the notice says which, why not the desktop,
// and where.
TEST_F(MenusTest, AWallpaperGoesToTheDesktopAsTheUserNamesItElseToThePictures) {
    // Both variables are removed, so only HOME and the user-dirs.dirs file choose the folder in
    // each case.
    ScopedEnv noDesktop("XDG_DESKTOP_DIR", nullptr);
    ScopedEnv noPictures("XDG_PICTURES_DIR", nullptr);
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    const struct {
        const char* name;
        const char* dirs;     // user-dirs.dirs; none when null
        std::vector<const char*> blocked;  // files where the folders of these names would be made
        const char* savedIn;  // below the home folder; "" when nothing could be saved
        const char16_t* said;
        const char* refusing = nullptr;  // a folder where the picture would be written
    } cases[] = {
        {"no dirs file", nullptr, {}, "Desktop", u"on your desktop,\nin ~/Desktop"},
        {"named and missing", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", {}, "Schreibtisch",
         u"in ~/Schreibtisch"},
        {"odd lines only", "XDG_DESKTOP_DIR=\"Bureau\"\nXDG_DESKTOP_DIR=\"$(id)\"\n", {}, "Desktop",
         u"in ~/Desktop"},
        {"desktop cannot be made", nullptr, {"Desktop"}, "Pictures",
         u"There was no desktop folder to use,\nso wallpaper_2.jpg is with your pictures,\nin ~/Pictures"},
        {"desktop refuses the file", nullptr, {}, "Pictures",
         u"wallpaper_2.jpg could not be written to your desktop,\nso it is with your pictures,\nin ~/Pictures",
         "Desktop/wallpaper_2.jpg"},
        {"named pictures", "XDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", {"Desk"}, "Bilder",
         u"in ~/Bilder"},
        {"neither", nullptr, {"Desktop", "Pictures"}, "", u""},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own home folder, so a folder made by one case cannot serve the next.
        const fs::path home = mFolders.dir / ("home" + std::to_string(index++));
        fs::create_directories(home);
        ScopedEnv homeEnv("HOME", home.string());
        const fs::path dirs = mFolders.dir / "config/user-dirs.dirs";
        // The file is removed first, so a case without one does not read the file of the case
        // before.
        fs::remove(dirs);
        if (c.dirs) mFolders.dir.Write("config/user-dirs.dirs", c.dirs);
        // An ordinary file put at the folder's name keeps that folder from being made.
        for (const char* blocked : c.blocked) std::ofstream(home / blocked) << "x";
        // A directory at the picture's own path makes the write to the desktop fail although the
        // desktop exists.
        if (c.refusing) fs::create_directories(home / c.refusing);
        std::string folder;
        bool desktopRefused = false;
        const bool saved = ExtrasMenu::SaveWallpaper(u"wallpaper_2", &folder, &desktopRefused);
        // An empty savedIn means the save must fail; the rest of the checks are skipped for that
        // case.
        EXPECT_EQ(saved, *c.savedIn != 0);
        if (!saved) continue;
        EXPECT_EQ(folder, (home / c.savedIn).string() + "/");
        EXPECT_TRUE(fs::is_regular_file(home / c.savedIn / "wallpaper_2.jpg"));
        // The notice text must name the file and contain the case's phrase. That phrase says where
        // the file went and, when the desktop was not used, why.
        const WString said = ExtrasMenu::SavedText(u"wallpaper_2", folder, desktopRefused);
        EXPECT_NE(said.find(u"wallpaper_2.jpg"), WString::npos) << platform::Utf16ToUtf8(said);
        EXPECT_NE(said.find(c.said), WString::npos) << platform::Utf16ToUtf8(said);
    }
}

// The extras with every wallpaper unlocked, drawn: each picture fills its own frame and nothing
// else changes from the screen with none unlocked but the save buttons; a notice over it dims
// the pictures as it dims the rest.
TEST_F(MenusTest, UnlockedWallpapersShowInTheirFramesAndUnderTheNotice) {
    const fs::path desktop = fs::path(mFolders.dir / "desktop");
    ScopedEnv desktopDir("XDG_DESKTOP_DIR", desktop.string());
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    // Half-open box: the right and bottom edges are outside it.
    struct Box {
        int x1, y1, x2, y2;
        bool Holds(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    };
    // The widget's top-left corner goes to window coordinates, and its size gives the other
    // corner.
    auto boxOf = [](const Widget& widget) {
        float x = 0, y = 0;
        widget.ToScreenCoords(x, y);
        return Box{int(x), int(y), int(x) + widget.mWidth, int(y) + widget.mHeight};
    };
    const int width = mApp->mWidth, height = mApp->mHeight;
    // The screen once its transition and script are done, the mouse out of the way.
    auto shown = [&](std::set<int32_t> unlocked) -> std::vector<uint32_t> {
        gCurrentProfile->mWallpapers = std::move(unlocked);
        ExtrasMenu* extras = OpenFromMainMenu<ExtrasMenu>(u"extras");
        if (!extras) return {};
        mGame->MouseMove(1, 1);
        mGame->Tick(60);
        if (!mGame->DrawFrame()) return {};
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(mGame->Pixel(x, y));
        return pixels;
    };
    const std::vector<uint32_t> locked = shown({});
    ASSERT_EQ(locked.size(), size_t(width * height));
    // Back at the main menu, the extras are opened a second time with all three wallpapers
    // unlocked.
    Find<ExtrasMenu>()->OnScriptEvent(u"back", u"", 0);
    ASSERT_NE(ReachedMainMenu(), nullptr);
    const std::vector<uint32_t> unlocked = shown({1, 2, 3});
    ASSERT_EQ(unlocked.size(), size_t(width * height));
    ExtrasMenu& extras = *Find<ExtrasMenu>();

    std::vector<Box> frames, saves;
    for (const char16_t* id : {u"frame1", u"frame2", u"frame3"}) {
        const Widget* frame = extras.FindNamedWidget(id);
        ASSERT_NE(frame, nullptr);
        frames.push_back(boxOf(*frame));
    }
    for (const char16_t* id : {u"save1", u"save2", u"save3"}) saves.push_back(boxOf(*Button(extras, id)));
    int outside = 0;
    std::vector<int> changed(frames.size(), 0);
    // Every pixel that differs between the two screens must lie in a frame or in a save button.
    // Each differing pixel inside a frame also counts toward that frame.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (locked[size_t(y * width + x)] == unlocked[size_t(y * width + x)]) continue;
            bool placed = false;
            for (size_t i = 0; i < frames.size(); ++i)
                if (frames[i].Holds(x, y)) ++changed[i], placed = true;
            for (const Box& save : saves) placed = placed || save.Holds(x, y);
            outside += placed ? 0 : 1;
        }
    EXPECT_EQ(outside, 0) << "pixels drawn outside the frames and the save buttons";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Box& f = frames[i];
        // The frame is shrunk by 16 pixels in each direction, and at least 90% of that inner area
        // must differ. For example, a 200 × 150 frame gives 184 × 134 = 24656 pixels, so more than
        // 22190 must differ.
        const int inner = (f.x2 - f.x1 - 16) * (f.y2 - f.y1 - 16);
        EXPECT_GT(changed[i], inner * 9 / 10) << "frame " << i + 1 << " does not show its picture";
    }

    // The notice over the screen dims a picture as much as the background beside it.
    ClickOn(*Button(extras, u"save1"));
    ASSERT_NE(Find<NoticeMenu>(), nullptr);
    mGame->MouseMove(1, 1);
    mGame->Tick(30);
    ASSERT_TRUE(mGame->DrawFrame());
    // Compares the sum of the three low bytes before and after the notice. A black pixel counts as
    // undimmed, so there is no division by zero.
    auto dimming = [&](int x, int y) {
        const uint32_t before = unlocked[size_t(y * width + x)], after = mGame->Pixel(x, y);
        int sumBefore = 0, sumAfter = 0;
        for (int shift : {0, 8, 16}) {
            sumBefore += int(before >> shift & 0xFF);
            sumAfter += int(after >> shift & 0xFF);
        }
        return sumBefore > 0 ? double(sumAfter) / sumBefore : 1.0;
    };
    // One point is in the background and one is 40 pixels inside the first picture. The background
    // must be dimmed by at least 10%, and the picture by the same amount within 0.05.
    const double background = dimming(30, 30), picture = dimming(frames[0].x1 + 40, frames[0].y1 + 40);
    EXPECT_LT(background, 0.9);
    EXPECT_NEAR(picture, background, 0.05);
}

TEST_F(MenusTest, CreditsShowThePlayersTimeAndReturnWhereTheyCameFrom) {
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    // Three hours and seven minutes must read as "3 h 7 min" in the credits.
    gCurrentProfile->mPlayTime.mHours = 3;
    gCurrentProfile->mPlayTime.mMinutes = 7;
    CreditsMenu* credits = OpenFromMainMenu<CreditsMenu>(u"credits");
    ASSERT_NE(credits, nullptr);
    // The credits replace the main menu rather than opening over it.
    EXPECT_EQ(Find<MainMenu>(), nullptr);
    EXPECT_EQ(credits->GetVariable(u"elapsed_time"), u"Your time on the island: 3 h 7 min");
    EXPECT_EQ(credits->GetVariable(u"version"), StringToWString(platform::GetProductVersion()));
    credits->OnScriptEvent(u"back", u"", 0);
    ASSERT_NE(ReachedMainMenu(), nullptr);

    // From the pause menu the credits lead back to a pause menu that knows where it came from.
    OpenScreen(new PauseMenu(u"resort", 0));
    ASSERT_TRUE(TickUntil([&] { return Find<PauseMenu>() != nullptr; }, 10));
    Find<PauseMenu>()->OnScriptEvent(u"credits", u"", 0);
    // The credits replace the pause menu here too, and they know they were not opened from the
    // main menu.
    ASSERT_TRUE(TickUntil([&] { return Find<CreditsMenu>() && !Find<PauseMenu>(); }, 300));
    EXPECT_FALSE(Find<CreditsMenu>()->IsFromMainMenu());
    Find<CreditsMenu>()->OnScriptEvent(u"back", u"", 0);
    ASSERT_TRUE(TickUntil([&] { return Find<PauseMenu>() && !Find<CreditsMenu>(); }, 300));
    // The pause menu that comes back records the credits as its source and shows the current
    // resort's index.
    EXPECT_EQ(Find<PauseMenu>()->GetSource(), u"CreditsMenu");
    EXPECT_EQ(Find<PauseMenu>()->GetVariable(u"level-index"),
              StringToWString(std::to_string(LevelFlow::CurrentResortIndex())));
}

TEST_F(MenusTest, ThePauseMenuOpensItsDialogsAndResumes) {
    StartRun();
    ASSERT_NE(ReachMenu(), nullptr);
    // The second argument comes back as the menu's level-index variable.
    auto* pause = new PauseMenu(u"minigame", 2);
    OpenScreen(pause);
    mGame->Tick(1);
    EXPECT_EQ(pause->GetVariable(u"level-index"), u"2");
    pause->OnScriptEvent(u"options", u"", 0);
    ASSERT_NE(Find<OptionsMenu>(), nullptr);
    // Options opened from the pause menu record "pause" as their source.
    EXPECT_EQ(Find<OptionsMenu>()->GetSource(), u"pause");
    Find<OptionsMenu>()->OnScriptEvent(u"close", u"", 0);
    pause->OnScriptEvent(u"help", u"", 0);
    ASSERT_NE(Find<HelpMenu>(), nullptr);
    Find<HelpMenu>()->OnScriptEvent(u"quit", u"", 0);
    ASSERT_TRUE(TickUntil([&] { return !Find<HelpMenu>() && !Find<OptionsMenu>(); }, 300));
    pause->OnScriptEvent(u"quit", u"", 0);
    // Quitting asks first; closing the confirmation leaves the pause menu open.
    ASSERT_NE(Find<ConfirmMenu>(), nullptr);
    Find<ConfirmMenu>()->OnScriptEvent(u"close", u"", 0);
    ASSERT_TRUE(TickUntil([&] { return !Find<ConfirmMenu>(); }, 300));
    pause->OnScriptEvent(u"resume", u"", 0);
    ASSERT_TRUE(TickUntil([&] { return !Find<PauseMenu>(); }, 300));
    // Resuming removes the pause menu, and the main menu it was opened over is still there.
    EXPECT_NE(Find<MainMenu>(), nullptr);
}

TEST_F(MenusTest, TheTestingScreenReloadsAndGoesBackToTheStaticMainMenu) {
    StartRun();
    mApp->mDebugKeysEnabled = true;  // the link is the developer's
    ASSERT_NE(ReachMenu(), nullptr);
    TestingMenu* testing = OpenFromMainMenu<TestingMenu>(u"testing");
    ASSERT_NE(testing, nullptr);
    EXPECT_EQ(Find<MainMenu>(), nullptr);
    // The id is kept so that a reloaded screen, which is a new widget, can be told from the first
    // one.
    const int first = testing->mId;
    testing->OnScriptEvent(u"reload", u"", 0);
    ASSERT_TRUE(TickUntil([&] { return Find<TestingMenu>() && Find<TestingMenu>()->mId != first; }, 300));
    Find<TestingMenu>()->OnScriptEvent(u"back", u"", 0);
    MainMenu* menu = ReachedMainMenu();
    ASSERT_NE(menu, nullptr);
    // The main menu reached from the testing screen is the one without animation.
    EXPECT_FALSE(menu->IsAnimated());
    EXPECT_EQ(Find<TestingMenu>(), nullptr);
}

}  // namespace
