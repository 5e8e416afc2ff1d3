/*
 * Drives a headless run of the game with seeded, human-like input and checks its state after every
 * tick. Run starts the game, then loops: it names the front screen, lets WatchLessons react to a
 * lesson's new step, and asks PlanNext for more input once the queue mPlan is empty. It then gives
 * one queued Frame, runs exactly one tick, passes the result to mChecks and folds the state into a
 * fingerprint. Each planner appends Frames, one per tick, using targets collected from the front
 * screen and the seeded dice. mMouseX/mMouseY track where the last planned mouse record points, so
 * each new move starts from there even before it is given. The starting player and the habits are
 * chosen once, at the first start, and are kept when the game quits and starts again.
 */
#include "Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "InputLog.h"
#include "ReturningPlayer.h"
#include "TemporaryHome.h"
#include "anim/Script.h"
#include "flow/EnterNameMenu.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LoadingMenu.h"
#include "flow/MapMenu.h"
#include "flow/MyGameApp.h"
#include "flow/PlayLevelMenu.h"
#include "flow/ProfileNameWidget.h"
#include "flow/ShoppingMenu.h"
#include "flow/UpgradeStationMenu.h"
#include "gamedata/LevelDescription.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/InputTranslation.h"
#include "platform/NullAudioOutput.h"
#include "platform/VirtualKeys.h"
#include "resort/guests/Customer.h"
#include "resort/board/PlayResort.h"
#include "resort/shop/ShopItem.h"
#include "resort/shop/ShopResort.h"
#include "resort/stations/Station.h"
#include "resort/heroine/Merchant.h"
#include "resort/stations/StationSpot.h"
#include "resort/stations/items/ItemStation.h"
#include "resort/stations/items/Trash.h"
#include "resort/stations/vendor/VendorItemSpot.h"
#include "shell/HeadlessGame.h"
#include "shell/MouseSpeedScaler.h"
#include "widgets/ButtonWidget.h"
#include "widgets/EditWidget.h"
#include "widgets/WidgetManager.h"

namespace {

using platform::MessageKind;
using Clock = std::chrono::steady_clock;

// Loop steps without a tick before the game counts as stuck (a tick takes a few steps).
constexpr int kStepsPerTickLimit = 100000;
// Sound pulled per tick: 10 ms at 44.1 kHz, as a sound card takes it.
constexpr size_t kAudioFramesPerTick = 441;
// A frame is drawn every few ticks, as a slow machine would: the drawing code is exercised, and
// the game's logic gets most of the time.
constexpr int64_t kDrawEvery = 8;

// Gives a readable name for a message kind, used in the input log; any value outside the listed
// enumerators gives "?".
const char* KindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::Paint: return "Paint";
    case MessageKind::Move: return "Move";
    case MessageKind::Size: return "Size";
    case MessageKind::Close: return "Close";
    case MessageKind::SysColorChange: return "SysColorChange";
    case MessageKind::DisplayChange: return "DisplayChange";
    case MessageKind::ActivateApp: return "ActivateApp";
    case MessageKind::KeyDown: return "KeyDown";
    case MessageKind::KeyUp: return "KeyUp";
    case MessageKind::SysKeyDown: return "SysKeyDown";
    case MessageKind::SysKeyUp: return "SysKeyUp";
    case MessageKind::Char: return "Char";
    case MessageKind::Timer: return "Timer";
    case MessageKind::MouseMove: return "MouseMove";
    case MessageKind::LButtonDown: return "LButtonDown";
    case MessageKind::LButtonUp: return "LButtonUp";
    case MessageKind::LButtonDblClk: return "LButtonDblClk";
    case MessageKind::RButtonDown: return "RButtonDown";
    case MessageKind::RButtonUp: return "RButtonUp";
    case MessageKind::RButtonDblClk: return "RButtonDblClk";
    case MessageKind::MButtonDown: return "MButtonDown";
    case MessageKind::MButtonUp: return "MButtonUp";
    case MessageKind::MButtonDblClk: return "MButtonDblClk";
    case MessageKind::MouseWheel: return "MouseWheel";
    }
    return "?";
}

// Renders one record for the log. Mouse kinds add the position, and the wheel also adds its delta.
// Char shows a printable ASCII character in quotes and any other character as its number: 'a'
// gives " 'a'", while Enter's 13 gives " 13". ActivateApp adds on or off, and Size adds minimized
// or restored. Close adds nothing, and every remaining kind (keys, Timer, Paint, ...) adds its key
// field.
std::string Describe(const platform::MessageRecord& r) {
    std::string text = KindName(r.kind);
    if (platform::IsMouseMessage(r.kind)) {
        text += " " + std::to_string(r.x) + "," + std::to_string(r.y);
        if (r.kind == MessageKind::MouseWheel) text += " " + std::to_string(r.wheelDelta);
    } else if (r.kind == MessageKind::Char) {
        text += r.character >= 32 && r.character < 127 ? " '" + std::string(1, char(r.character)) + "'"
                                                         : " " + std::to_string(int(r.character));
    } else if (r.kind == MessageKind::ActivateApp) {
        text += r.active ? " on" : " off";
    } else if (r.kind == MessageKind::Size) {
        text += r.size == platform::SizeKind::Minimized ? " minimized" : " restored";
    } else if (r.kind != MessageKind::Close) {
        text += " " + std::to_string(r.key);
    }
    return text;
}

// What a press of the button does for the flow: the buttons that lead on are pressed more.
int ButtonWeight(const std::string& label) {
    // A person came to play; a game paused is mostly taken up again, and a level seldom given up.
    if (label == "button play") return 24;
    // These weights are set against PickTarget's other kinds (guest 8, card 6, spot 5, other 1)
    // and the default 4. On a pause screen that shows resume and quit, resume is picked 30 times
    // in 31.
    if (label == "button resume") return 30;
    for (const char* on : {"button done", "button continue", "button ok", "button next", "button buy",
                           "button close", "button retry"})
        if (label == on) return 12;
    if (label == "button quit" || label == "button main-menu" || label == "button testing" ||
        label == "button restart" || label == "button map-screen")
        return 1;
    return 4;
}

}  // namespace

// The dice are seeded from the run's seed alone, so the same seed and options replay the same
// input, tick for tick.
Monkey::Monkey(const Options& options, InputLog& log) : mOptions(options), mLog(log), mDice(options.seed) {}

// The game is finished here if it is still running, for example when Run returned early after a
// failed check. Its exit code is not looked at.
Monkey::~Monkey() {
    if (mGame) mGame->Finish();
    mGame.reset();
}

// ---- The game ------------------------------------------------------------------------------------

bool Monkey::StartGame() {
    // The game's own random numbers are seeded from the clock at its start: the seed moves it.
    const uint32_t startMs = 100000 + (mOptions.seed % 100000u) * 1000u + uint32_t(mStarts) * 7919u;
    // The start time above uses mStarts before this increment, so the first start has no 7919
    // term. For seed 12345 the first start gets 100000 + 12345 * 1000 = 12445000 ms, and the
    // second start gets 7919 more.
    ++mStarts;
    mGame = std::make_unique<HeadlessGame>(startMs);
    // The app is owned by the HeadlessGame. mApp is only a pointer into it and is set back to null
    // whenever mGame is reset.
    mApp = &mGame->Create<MyGameApp>();
    mApp->mAppDir = mOptions.dataDir;
    // In a window of the game's size, window points are game points (until full screen).
    mApp->mIsWindowed = true;
    // Message boxes are counted per game. Run logs each box from index mBoxesSeen up to
    // Boxes().size(), so the new game's boxes are logged from the first one.
    mBoxesSeen = 0;
    // A failed start is reported through Fail with the app's exit code. Run then returns 1 without
    // playing.
    if (!mGame->Start()) {
        Fail("the game did not start (exit code " + std::to_string(mApp->GetExitCode()) + ")");
        return false;
    }
    // Run draws a frame itself every kDrawEvery ticks, so the game loop must not draw on its own
    // schedule.
    mGame->SetLoopDraws(false);
    // The loading thread's work ends before the first tick: the game reaches the same state at
    // the same tick every run.
    mApp->mLoadingDone.wait(false);
    // Only the first start chooses who plays and how. Later starts, after the game quit, keep the
    // same leanings and whatever the game saved in the temporary home.
    if (mStarts == 1) {
        ChooseStartingPlayer();
        ChooseHabits();
    }
    mLog.NoteTick();
    // Clears the lesson watch's profile, seen list and board, so the new game's profiles are read
    // as a starting state and not as tutorials newly saved.
    mChecks.GameStarted();
    // Anything still queued or held from the previous game is dropped. Otherwise a release planned
    // for the old game would reach the new one, and a held button would block the early-station
    // and quick-hands plans.
    mPlan.clear();
    mLeftDown = false;
    mPressed = false;
    mFocusLost = false;
    // The mouse starts at the window's centre. This is the point the first MoveTo interpolates
    // from.
    int width = 0, height = 0;
    WindowSize(width, height);
    mMouseX = width / 2;
    mMouseY = height / 2;
    return true;
}

// Finish returns the game's exit code, and any nonzero code fails the run. mApp is cleared so that
// Run's next loop pass starts a new game.
bool Monkey::EndGame() {
    const int code = mGame->Finish();
    mGame.reset();
    mApp = nullptr;
    if (code != 0) {
        Fail("the game ended with exit code " + std::to_string(code));
        return false;
    }
    mLog.Add("the game quit; it starts again");
    if (mOptions.verbose) std::printf("tick %lld: the game quit; it starts again\n", static_cast<long long>(mTick));
    return true;
}

// Only the dialogs and their direct children are searched for a LoadingMenu. A loading screen
// nested deeper would not be waited for.
void Monkey::WaitForLoaders() {
    // The level loader runs on its own thread: done is awaited here, between steps, so the
    // screen sees it done at the same tick in every run.
    for (Widget* dialog : mApp->mDialogList) {
        if (auto* loading = dynamic_cast<LoadingMenu*>(dialog)) loading->WaitUntilDone();
        for (Widget* child : dialog->GetChildren())
            if (auto* loading = dynamic_cast<LoadingMenu*>(child)) loading->WaitUntilDone();
    }
}

// Runs app steps until one of them reports a tick, and gives up after kStepsPerTickLimit steps. A
// false return caused by shutdown is told apart by Run, which checks IsShutdown before it reports
// a stuck game.
bool Monkey::RunTick() {
    for (int step = 0; step < kStepsPerTickLimit; ++step) {
        if (mApp->IsShutdown()) return false;
        WaitForLoaders();
        mApp->mLeaveLoops = false;
        bool ticked = false;
        mApp->UpdateAppStep(&ticked);
        if (ticked) {
            // Each tick pulls 441 frames, with two samples per frame, into one static buffer that
            // is then thrown away. The null output is drained at a steady rate that does not
            // depend on the host machine.
            if (platform::NullAudioOutput* audio = mApp->GetNullAudioOutput()) {
                static int16_t samples[kAudioFramesPerTick * 2];
                audio->Pull(samples, kAudioFramesPerTick);
            }
            return true;
        }
    }
    return false;
}

// Standard output is flushed first, so the verbose lines printed before the failure appear above
// its report.
void Monkey::Fail(const std::string& check) {
    std::fflush(stdout);
    mLog.PrintFailure(check.c_str());
}

// Folds this tick's screen name, update count and board state into mFingerprint. Each value is
// taken as eight bytes, low byte first; each byte is XORed in and the result is multiplied by the
// constant. Customer positions are cut to integers before mixing, and negative values wrap through
// the cast to unsigned. Two runs print the same fingerprint only if all these values matched at
// every tick in the same order.
void Monkey::Fingerprint() {
    // The mixing order matters: the same values mixed in another order give another fingerprint.
    auto mix = [this](uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            mFingerprint ^= (value >> (i * 8)) & 0xFF;
            mFingerprint *= 1099511628211ull;
        }
    };
    for (char c : mScreen) mix(uint64_t(uint8_t(c)));
    mix(uint64_t(mApp->mUpdateCount));
    if (const PlayResort* board = gCurrentPlayResort) {
        mix(uint64_t(board->mTickCount));
        mix(uint64_t(board->mCash));
        mix(uint64_t(board->mTips));
        for (const Customer* c : board->GetCustomers()) {
            mix(uint64_t(c->GetId()));
            mix(uint64_t(c->GetStateId()));
            mix(uint64_t(int64_t(c->mX)));
            mix(uint64_t(int64_t(c->mY)));
        }
    }
}

// Returns 0 once the tick or time limit is reached with every check holding. It returns 1 on the
// first failure, on a game that will not start, or when the temporary folder is missing.
int Monkey::Run() {
    mLog.SetSeed(mOptions.seed);
    std::printf("palmoria_monkey: seed %u\n", mOptions.seed);
    std::fflush(stdout);
    mHome = std::make_unique<TemporaryHome>("monkey");
    if (!mHome->Ok()) {
        std::fprintf(stderr, "palmoria_monkey: no temporary folder\n");
        return 1;
    }
    // The desktop (where the extras save wallpapers) is the temporary home's too.
    const std::string home = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")).parent_path().string();
    // HOME becomes the parent folder of XDG_CONFIG_HOME; a config folder at /tmp/x/config gives
    // /tmp/x. Files the game writes under HOME then stay inside the run's temporary home.
    setenv("HOME", home.c_str(), 1);
    if (!StartGame()) return 1;

    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    for (;;) {
        // Either limit is ignored when it is zero or negative. With both unset, the loop runs
        // until a check fails.
        if (mOptions.ticks > 0 && mTick >= mOptions.ticks) break;
        if (mOptions.seconds > 0 && elapsed() >= mOptions.seconds) break;
        // mApp is null only after EndGame, so a game that quit is started again here, before any
        // input is planned.
        if (!mApp && !StartGame()) return 1;

        // The screen is named before the input is given, so the log places this tick's input on
        // the screen it was aimed at.
        mScreen = ScreenName(FrontScreen(*mApp));
        mLog.SetPlace(mTick, mScreen);
        WatchLessons(FrontScreen(*mApp));
        // A planned early click replaces the queue only while the queue holds nothing but moves
        // and no button is held. This way it never cuts a press or a drag in half. The station is
        // cleared even when no spot could be pressed.
        if (!mEarlyStation.empty() && !mLeftDown && PlanIsLoose()) {
            mPlan.clear();
            PlanEarlyStationClick();
            mEarlyStation.clear();
        }
        // WatchLessons opens a 20-tick window. The first tick in it with a loose plan gets the
        // quick hands, and setting the end to -1 lets them fire once for each step.
        if (mQuickHandsUntil >= mTick && !mLeftDown && PlanIsLoose()) {
            mPlan.clear();
            mQuickHandsUntil = -1;
            PlanQuickHands();
        }
        // Exactly one Frame is given per tick. An empty Frame is a tick with no input.
        if (mPlan.empty()) PlanNext();
        const Frame frame = mPlan.front();
        mPlan.pop_front();
        Give(frame);

        const bool ticked = RunTick();
        // A quit counts as a tick. EndGame checks the exit code, and the next loop pass starts a
        // new game.
        if (mApp->IsShutdown()) {
            ++mTick;
            if (!EndGame()) return 1;
            continue;
        }
        if (!ticked) {
            Fail("the game did not update: " + std::to_string(kStepsPerTickLimit) + " loop steps ran without a tick");
            return 1;
        }
        mLog.NoteTick();
        if (mTick % kDrawEvery == 0) mGame->DrawFrame();
        // The game may add several boxes in one tick. Each box is logged once, in order.
        for (; mBoxesSeen < mGame->Boxes().size(); ++mBoxesSeen)
            mLog.Add("the game showed a message box: " + mGame->Boxes()[mBoxesSeen].title + ": " +
                     mGame->Boxes()[mBoxesSeen].text);

        Widget* front = FrontScreen(*mApp);
        const std::string screen = ScreenName(front);
        if (screen != mScreen) {
            mLog.Add("the screen in front: " + screen);
            if (mOptions.verbose) {
                std::string dialogs;
                for (const Widget* dialog : mApp->mDialogList) dialogs += " " + ScreenName(dialog);
                std::printf("tick %lld: the screen in front: %s (the dialogs:%s)\n", static_cast<long long>(mTick),
                            screen.c_str(), dialogs.c_str());
            }
            mScreen = screen;
        }
        // mPressed is cleared right after the checks, so they see a press only in the tick whose
        // Frame carried it. mLeftDown and mReleaseTick persist until the next press or release.
        const std::string failed = mChecks.AfterTick(*mApp, front, mLeftDown, mPressed, mReleaseTick);
        mPressed = false;
        if (!failed.empty()) {
            Fail(failed);
            return 1;
        }
        // The fingerprint is taken only for ticks that passed their checks, and before the tick
        // number moves on.
        Fingerprint();
        ++mTick;
    }
    PrintSummary(elapsed());
    return 0;
}

// The replay line gives the number of ticks actually played. Running the same seed for that many
// ticks reproduces the run, up to its last tick.
void Monkey::PrintSummary(double seconds) const {
    std::printf("palmoria_monkey: seed %u: %lld ticks played in %.1f s, every check held\n", mOptions.seed,
                static_cast<long long>(mTick), seconds);
    std::printf("  replay: palmoria_monkey --seed %u --ticks %lld\n", mOptions.seed, static_cast<long long>(mTick));
    std::printf("  game starts: %d; the player: %s; replays %d%% of map visits, buys in %d%% of shop visits\n", mStarts,
                mStartingPlayer.c_str(), mHabits.replays, mHabits.shops);
    std::printf("  screens (ticks in front):");
    for (const auto& [name, ticks] : mChecks.GetScreens()) std::printf(" %s %lld;", name.c_str(), static_cast<long long>(ticks));
    int ended = 0;
    // A level that was left, rather than ended, still counts as started.
    for (const GameChecks::Level& level : mChecks.GetLevels()) ended += level.ended ? 1 : 0;
    std::printf("\n  levels: %zu started, %d ended (at most %d ticks past a level's length):",
                mChecks.GetLevels().size(), ended, mChecks.GetLongestOverrun());
    for (const GameChecks::Level& level : mChecks.GetLevels())
        std::printf(" %s (%s at %d/%d);", level.name.c_str(), level.ended ? "ended" : "left", level.ticks, level.length);
    std::printf("\n  ticks without a screen in a row, at most: %d", mChecks.GetLongestWithoutScreen());
    std::printf("\n  payments checked: %lld (%lld checkouts)", static_cast<long long>(mChecks.GetPaymentsChecked()),
                static_cast<long long>(mChecks.GetCheckoutsChecked()));
    std::printf("\n  guests let go and checked: %lld", static_cast<long long>(mChecks.GetDropsChecked()));
    std::printf("\n  longest closing of a station with nobody on it: %d ticks (%s)", mChecks.GetLongestClosed(),
                mChecks.GetLongestClosedStation().c_str());
    std::printf("\n  longest step of the heroine's action: %d ticks (%s)", mChecks.GetLongestActionStep(),
                mChecks.GetLongestActionStepName().c_str());
    std::printf("\n  longest hold of a lesson at one step: %d ticks (%s)", mChecks.GetLongestHold(),
                mChecks.GetLongestHoldPlace().c_str());
    std::printf("\n  ticks the day waited past its time on guests out of hearts or riders: %lld (at most %d in a row "
                "without a note)",
                static_cast<long long>(mChecks.GetWaitedOnGuestTicks()), mChecks.GetLongestUnexplained());
    std::printf("\n  most ticks of play past a level's length: %d", mChecks.GetLongestPastTime());
    std::printf("\n  lessons saved as seen, each checked seen through: %lld",
                static_cast<long long>(mChecks.GetLessonWatch().GetLessonsChecked()));
    std::printf("\n  longest stays without getting forward (kind of place: ticks at the place):");
    for (const auto& [kind, longest] : mChecks.GetProgress().GetLongest())
        std::printf(" %s: %d at %s;", kind.c_str(), longest.ticks, longest.place.c_str());
    std::printf("\n  detours:");
    for (const auto& [kind, count] : mDetours) std::printf(" %s %lld;", kind.c_str(), static_cast<long long>(count));
    std::printf("\n  inputs:");
    for (const auto& [kind, count] : mInputCounts) std::printf(" %s %lld;", kind.c_str(), static_cast<long long>(count));
    std::printf("\n  fingerprint %016llx\n", static_cast<unsigned long long>(mFingerprint));
    std::fflush(stdout);
}

// ---- Inputs --------------------------------------------------------------------------------------

void Monkey::Give(const Frame& frame) {
    // pointerInside is -1 to leave the window's pointer state as it is, 0 to put the pointer
    // outside, and 1 to put it inside. The change is made before this Frame's records are
    // injected.
    if (frame.pointerInside >= 0) mGame->Window().SetMouseInWindow(frame.pointerInside == 1);
    std::string line = frame.note;
    // Copies of the game's last cursor and of its speed scaler let Aim follow several mouse
    // records within one Frame, the way the game will, without changing the game's own state.
    int cursorX = mApp->GetWidgetManager()->mLastMouseX, cursorY = mApp->GetWidgetManager()->mLastMouseY;
    MouseSpeedScaler scaler = mApp->mMouseSpeedScaler;
    for (platform::MessageRecord record : frame.records) {
        // Aim is skipped when this Frame puts the pointer outside, so those coordinates are
        // injected as planned.
        if (frame.pointerInside != 0 && platform::IsMouseMessage(record.kind)) Aim(record, scaler, cursorX, cursorY);
        mGame->Inject(record);
        if (!line.empty()) line += "; ";
        line += Describe(record);
        // mLeftDown follows the planned left button, so planners can avoid cutting a held press. A
        // double click counts as a press, like a down.
        switch (record.kind) {
        case MessageKind::LButtonDown:
        case MessageKind::LButtonDblClk:
            mLeftDown = true;
            mPressed = true;
            break;
        case MessageKind::LButtonUp:
            mLeftDown = false;
            mReleaseTick = mTick;
            break;
        default: break;
        }
    }
    // The log line joins the Frame's note, each record's text and the pointer leaving. A Frame
    // with none of these logs nothing.
    if (frame.pointerInside == 0) line += (line.empty() ? "" : "; ") + std::string("the pointer left the window");
    if (line.empty()) return;
    mLog.Add(line);
    if (mOptions.verbose) std::printf("tick %lld [%s]: %s\n", static_cast<long long>(mTick), mScreen.c_str(), line.c_str());
}

// Appends an empty Frame and returns it. Callers keep a Frame reference or pointer across later
// NewFrame calls, so the plan container must keep element references valid when appending at the
// back.
Monkey::Frame& Monkey::NewFrame(const std::string& note) {
    mPlan.emplace_back();
    mPlan.back().note = note;
    return mPlan.back();
}

// Moves the planned position along with each record, even though the record is given ticks later.
// Every later MoveTo interpolates from this point.
void Monkey::Mouse(Frame& frame, MessageKind kind, int x, int y) {
    platform::MessageRecord record;
    record.kind = kind;
    record.x = x;
    record.y = y;
    frame.records.push_back(record);
    mMouseX = x;
    mMouseY = y;
}

void Monkey::Key(Frame& frame, int key, bool down, bool alt) {
    // As the window layer turns a key event into records (the character of Enter, Tab, ...).
    platform::TranslateKey(key, down, alt, false, 0, frame.records);
}

// Spreads the path over steps Frames, one move each, using integer steps that land exactly on the
// goal. From (100,100) to (110,40) in 3 steps, the moves are (103,80), (106,60) and (110,40). The
// note goes on the first Frame only.
void Monkey::MoveTo(int x, int y, int steps, const std::string& note) {
    const int x0 = mMouseX, y0 = mMouseY;
    for (int i = 1; i <= steps; ++i) {
        Frame& frame = NewFrame(i == 1 ? note : std::string());
        Mouse(frame, MessageKind::MouseMove, x0 + (x - x0) * i / steps, y0 + (y - y0) * i / steps);
    }
}

// When the window has a memory presenter, its frame size is used, and it may differ from the
// game's size. Otherwise the app's own width and height are used.
void Monkey::WindowSize(int& width, int& height) const {
    const platform::MemoryPresenter* presenter = mGame->Window().GetMemoryPresenter();
    width = presenter ? presenter->FrameWidth() : mApp->mWidth;
    height = presenter ? presenter->FrameHeight() : mApp->mHeight;
}

void Monkey::GameToWindow(int& x, int& y) const { mApp->GetWidgetManager()->UnmapMouseCoords(x, y); }

// In full screen the game moves its own cursor by the chosen mouse speed (the pointer's motion
// times a factor) and puts the pointer there. A hand watching that cursor moves the pointer by
// what is left to go over the factor; a point outside the window is left as it is. The copy of
// the game's scaler follows each report as the game will.
void Monkey::Aim(platform::MessageRecord& record, MouseSpeedScaler& scaler, int& cursorX, int& cursorY) const {
    // Works out where the pointer must go so that the game's own full-screen cursor ends up at the
    // planned point.
    const double factor = MouseSpeedScaler::Factor(mApp->mMouseSpeed);
    // With a window, or a speed factor of 1, the pointer and the cursor coincide and the record is
    // left as it is.
    if (mApp->mIsWindowed || factor == 1.0) return;
    int x = record.x, y = record.y;
    mApp->GetWidgetManager()->MapMouseCoords(x, y);
    const int width = mApp->mWidth, height = mApp->mHeight;
    // With a factor of 2, a cursor at 100 and a goal at 160, the pointer is put at 100 + round(60
    // / 2) = 130, kept within 0 to width-1, and then mapped back to window coordinates. A point
    // outside the game area is injected unchanged.
    if (x >= 0 && y >= 0 && x < width && y < height && scaler.IsTracking()) {
        const auto pointer = [factor](int cursor, int goal, int extent) {
            return std::clamp(cursor + int(std::lround((goal - cursor) / factor)), 0, extent - 1);
        };
        x = pointer(cursorX, x, width);
        y = pointer(cursorY, y, height);
        int windowX = x, windowY = y;
        GameToWindow(windowX, windowY);
        record.x = windowX;
        record.y = windowY;
    }
    // The scaler copy turns the point into the cursor position the game will compute. That
    // position becomes the start for the Frame's next mouse record.
    scaler.Apply(x, y, mApp->mMouseSpeed, width, height);
    cursorX = x;
    cursorY = y;
}

// Draws a point over the whole game area in game coordinates, then maps it into the window.
void Monkey::RandomPoint(int& x, int& y) {
    x = Roll(mApp->mWidth);
    y = Roll(mApp->mHeight);
    GameToWindow(x, y);
}

// Places the point up to 200 pixels beyond one of the window's four edges, each edge chosen one
// time in four, at a random place along that edge.
void Monkey::OutsidePoint(int& x, int& y) {
    int width = 0, height = 0;
    WindowSize(width, height);
    x = Roll(width);
    y = Roll(height);
    switch (Roll(4)) {
    case 0: x = -1 - Roll(200); break;
    case 1: x = width + Roll(200); break;
    case 2: y = -1 - Roll(200); break;
    default: y = height + Roll(200); break;
    }
}

// Draws one target with weights by kind. For example, an unreachable spot weighs 1, a reachable
// guest 8, and a play button 24, for a total of 33. A roll of 0-0 takes the spot, 1-8 the guest,
// and 9-32 the button. Returns null only when there are no targets.
const Target* Monkey::PickTarget(bool preferFront) {
    if (mTargets.empty()) return nullptr;
    std::vector<int> weights;
    int total = 0;
    for (const Target& t : mTargets) {
        int w = 1;
        switch (t.kind) {
        case Target::kButton: w = ButtonWeight(t.label); break;
        case Target::kCustomer: w = 8; break;
        case Target::kSpot: w = 5; break;
        case Target::kCard: w = 6; break;
        case Target::kOther: w = 1; break;
        }
        // What does not take the press where a hand goes first (closed by a lesson, covered) is
        // soon seen to do nothing.
        int x = 0, y = 0;
        MiddleOf(t, x, y);
        // A target that is disabled, or whose middle does not take the press, drops to weight 1
        // whatever its kind.
        if (t.disabled || !Reaches(*mApp->GetWidgetManager(), t, x, y)) w = 1;
        // With preferFront, targets behind the front screen keep a quarter of their weight, and
        // never less than 1: a spot's 5 becomes 1 and a play button's 24 becomes 6.
        if (preferFront && !t.inFront) w = std::max(1, w / 4);
        weights.push_back(w);
        total += w;
    }
    int roll = Roll(total);
    for (size_t i = 0; i < mTargets.size(); ++i) {
        if (roll < weights[i]) return &mTargets[i];
        roll -= weights[i];
    }
    // This is reached only if the rolls run past the total. It returns the last target rather than
    // null.
    return &mTargets.back();
}

// A null target is aimed at a random point. The point comes back in window coordinates either way.
void Monkey::PointOf(const Target* target, int& x, int& y) {
    if (!target) {
        RandomPoint(x, y);
        return;
    }
    // A spot is aimed at anywhere on what is drawn for its station as often as on its own press
    // area, half the time at the picture's rim (a press there, a guest let go there).
    auto* spot = dynamic_cast<StationSpot*>(target->widget);
    // PicturePoint is tried for half of all spots, and half of those aim at the picture's rim. If
    // it finds no point, FindPressPoint picks one on the target's press area. Both give game
    // coordinates, which are mapped to the window afterwards.
    if (!(spot && spot->mStation && Chance(50) && PicturePoint(*spot->mStation, mDice, Chance(50), x, y)))
        FindPressPoint(*mApp->GetWidgetManager(), *target, mDice, x, y);
    GameToWindow(x, y);
}

// Refills the empty queue. Targets are collected from the front screen first, because every
// planner reads mTargets. After that, a due level code or a detour takes precedence over the
// weighted table of acts.
void Monkey::PlanNext() {
    Widget* front = FrontScreen(*mApp);
    mTargets = CollectTargets(*mApp->GetWidgetManager(), front, mApp->mWidth, mApp->mHeight);
    PlayResort* board = nullptr;
    // The board is used only while the level screen is in front and the level is unfinished.
    // Otherwise, board-only acts get no weight and their planners are never called with a board.
    if (dynamic_cast<PlayLevelMenu*>(front) && gCurrentPlayResort && !gCurrentPlayResort->IsLevelFinished())
        board = gCurrentPlayResort;
    if (board) LeaveOutNeglectedStep();
    if (board && PlanLevelCode(*board)) return;
    if (PlanDetour(front)) return;

    enum Act { kClick, kTap, kDouble, kTriple, kHover, kDrag, kGuestDrag, kRight, kWheel, kKey, kText, kEscape, kEnter,
               kFocus, kFullScreen, kLeave, kRest, kClose, kMapCode, kShopCode, kAnyCode, kServe, kLongHold, kLessonStep };
    // Weights in tenths.
    std::vector<std::pair<Act, int>> table = {
        {kClick, 300}, {kTap, 80}, {kDouble, 50}, {kTriple, 20}, {kHover, 120}, {kDrag, 60}, {kRight, 30},
        {kWheel, 10},  {kKey, 40}, {kText, 20},   {kEscape, 20}, {kEnter, 20},  {kFocus, 10}, {kFullScreen, 6},
        {kLeave, 10},  {kRest, 50}, {kClose, 1},  {kAnyCode, 2}};
    // Sets an act's weight when the act is already in the table, and adds the act otherwise.
    auto weight = [&](Act act, int w) {
        for (auto& entry : table)
            if (entry.first == act) {
                entry.second = w;
                return;
            }
        table.emplace_back(act, w);
    };
    // Typing where the keyboard has a text field (a slot of the player screen chosen to be named
    // is one).
    Widget* focus = mApp->GetWidgetManager()->GetFocusWidget();
    if (dynamic_cast<EnterNameMenu*>(front) || dynamic_cast<EditWidget*>(focus) || dynamic_cast<ProfileNameWidget*>(focus))
        weight(kText, 300);
    if (dynamic_cast<MapMenu*>(front)) weight(kMapCode, 30);
    if (dynamic_cast<ShoppingMenu*>(front)) weight(kShopCode, 10);
    // On a board the table grows from 849 to 1321 tenths, or to 1361 while a lesson holds. A plain
    // click then falls from about 35% of acts to about 23%.
    if (board) {
        weight(kGuestDrag, 250);
        weight(kServe, 150);
        weight(kDrag, 120);
        weight(kLongHold, 12);
        // A person reads the note that holds the day and, sooner or later, does what it asks.
        if (board->IsLessonHolding()) weight(kLessonStep, 40);
    }
    // The roll walks the table in order, and an act wins once the roll falls below its weight. The
    // default kRest covers only a roll that runs past the total.
    int total = 0;
    for (const auto& entry : table) total += entry.second;
    int roll = Roll(total);
    Act act = kRest;
    for (const auto& entry : table) {
        if (roll < entry.second) {
            act = entry.first;
            break;
        }
        roll -= entry.second;
    }

    switch (act) {
    case kClick: PlanClick("click"); break;
    case kTap: PlanTap(); break;
    case kDouble: PlanMultiClick(2); break;
    case kTriple: PlanMultiClick(3); break;
    case kHover: PlanHover(); break;
    case kDrag: PlanDrag(board); break;
    case kGuestDrag:
        // The board planners return false when they find no fitting guest, spot or step. Each such
        // case becomes a plain click, so the act still gives input.
        if (!board || !PlanGuestDrag(*board)) PlanClick("click");
        break;
    case kServe:
        if (!board || !PlanServe(*board)) PlanClick("click");
        break;
    case kLongHold:
        if (!board || !PlanLongHold(*board)) PlanClick("click");
        break;
    case kLessonStep:
        if (!board || !PlanLessonStep(*board)) PlanClick("click");
        break;
    case kRight: PlanRightClick(); break;
    case kWheel: PlanWheel(); break;
    case kKey: PlanKey(); break;
    case kText: PlanText(1 + Roll(10), Chance(60)); break;
    case kEscape: {
        Frame& frame = NewFrame("escape");
        Key(frame, platform::VK_ESCAPE, true);
        Key(frame, platform::VK_ESCAPE, false);
        Count("escape");
        break;
    }
    case kEnter: {
        Frame& frame = NewFrame("enter");
        Key(frame, platform::VK_RETURN, true);
        Key(frame, platform::VK_RETURN, false);
        Count("enter");
        break;
    }
    case kFocus: PlanFocus(); break;
    case kFullScreen: PlanFullScreen(); break;
    case kLeave: PlanLeaveWindow(); break;
    case kRest: PlanRest(1 + Roll(60)); break;
    case kClose: PlanClose(); break;
    case kMapCode: PlanCode("mibretal"); break;
    case kShopCode: PlanCode("plindrex"); break;
    case kAnyCode: {
        // The game's other codes, on whatever screen: texts and constants read again, the
        // profiles saved, the game left without saving.
        static const char* const kCodes[] = {"denquosh", "kavrulen", "jaskomer", "ruvintal", "mibretal",
                                             "zelmacor", "hutrevok", "gonspira", "plindrex"};
        // Each of the nine codes is equally likely. The count comes from the array's size, so
        // adding a code needs no other change.
        PlanCode(kCodes[Roll(int(sizeof kCodes / sizeof kCodes[0]))]);
        break;
    }
    }
    // Guarantees at least one Frame in the queue before Run takes the front of it.
    if (mPlan.empty()) PlanRest(1);
}

// Moves to the target, sometimes pauses, then presses. 60% of presses are held for 0 to 7 ticks
// before the release in its own Frame.
void Monkey::PlanClick(const char* kind) {
    const Target* target = PickTarget(true);
    int x = 0, y = 0;
    PointOf(target, x, y);
    MoveTo(x, y, 1 + Roll(5), std::string(kind) + " " + (target ? target->label : "anywhere"));
    if (Chance(30)) PlanRest(1 + Roll(30));
    Mouse(NewFrame(), MessageKind::LButtonDown, x, y);
    // Held for a while, or let go in the next tick.
    if (Chance(60)) PlanRest(Roll(8));
    Mouse(NewFrame(), MessageKind::LButtonUp, x, y);
    Count(kind);
}

// The move, the press and the release share one Frame. The game sees them all in the same tick.
void Monkey::PlanTap() {
    // Press and release arrive in one poll: a touchpad tap.
    const Target* target = PickTarget(true);
    int x = 0, y = 0;
    PointOf(target, x, y);
    if (Chance(50)) MoveTo(x, y, 1 + Roll(4));
    Frame& frame = NewFrame("tap " + (target ? target->label : "anywhere"));
    Mouse(frame, MessageKind::MouseMove, x, y);
    Mouse(frame, MessageKind::LButtonDown, x, y);
    Mouse(frame, MessageKind::LButtonUp, x, y);
    Count("tap");
}

// With onePoll, every record goes into a single Frame. Otherwise the releases sometimes fall in
// the next Frame, and 0 to 2 empty Frames separate the clicks. The second press is always the
// double-click record, and the third is a plain down.
void Monkey::PlanMultiClick(int clicks) {
    // The window layer's records of a double click: down, up, double-click, up; a third click
    // is a plain down again.
    const Target* target = PickTarget(true);
    int x = 0, y = 0;
    PointOf(target, x, y);
    MoveTo(x, y, 1 + Roll(4), (clicks == 2 ? "double click " : "triple click ") + (target ? target->label : "anywhere"));
    const bool onePoll = Chance(25);
    Frame* frame = &NewFrame();
    for (int i = 0; i < clicks; ++i) {
        Mouse(*frame, i == 1 ? MessageKind::LButtonDblClk : MessageKind::LButtonDown, x, y);
        if (!onePoll && Chance(50)) frame = &NewFrame();
        Mouse(*frame, MessageKind::LButtonUp, x, y);
        if (!onePoll) {
            for (int gap = Roll(3); gap > 0; --gap) NewFrame();
            frame = &NewFrame();
        }
    }
    Count(clicks == 2 ? "double click" : "triple click");
}

// Hidden targets keep their full weight here, because a hover does not need a reachable press.
void Monkey::PlanHover() {
    const Target* target = PickTarget(false);
    int x = 0, y = 0;
    PointOf(target, x, y);
    MoveTo(x, y, 1 + Roll(8), "hover " + (target ? target->label : "anywhere"));
    // Left resting there for a while, sometimes long.
    PlanRest(Chance(20) ? 100 + Roll(400) : 5 + Roll(60));
    Count("hover");
}

// Each empty Frame is a tick with no input.
void Monkey::PlanRest(int ticks) {
    for (int i = 0; i < ticks; ++i) NewFrame();
}

// The destination is one of four. 40% go to another picked target and 20% to outside the window.
// Rolls 60-69 go to the edge columns 60 pixels wide on either side, but only on a board. Every
// other roll, including 60-69 off a board, goes to a random point.
void Monkey::PlanDrag(PlayResort* board) {
    // From anything (a guest, a heart cloud, an item, a button) to anywhere, and let go.
    const Target* from = PickTarget(false);
    int x0 = 0, y0 = 0;
    PointOf(from, x0, y0);
    int x1 = 0, y1 = 0;
    std::string to;
    const int where = Roll(100);
    if (where < 40) {
        const Target* target = PickTarget(false);
        PointOf(target, x1, y1);
        to = target ? target->label : "anywhere";
    } else if (where < 60) {
        OutsidePoint(x1, y1);
        to = "outside the window";
    } else if (where < 70 && board) {
        // Off the board: the hud's corner.
        x1 = Chance(50) ? Roll(60) : mApp->mWidth - 1 - Roll(60);
        y1 = Roll(mApp->mHeight);
        GameToWindow(x1, y1);
        to = "off the board";
    } else {
        RandomPoint(x1, y1);
        to = "anywhere";
    }
    MoveTo(x0, y0, 1 + Roll(3), "drag " + (from ? from->label : "anywhere") + " to " + to);
    if (Chance(30)) PlanRest(1 + Roll(20));
    Mouse(NewFrame(), MessageKind::LButtonDown, x0, y0);
    PlanRest(Roll(4));
    // The drag takes 2 to 11 moves. When the drop rides on the last move, only steps-1 moves are
    // planned before it, so at least one move comes before the drop.
    const int steps = 2 + Roll(10);
    // The last move and the release sometimes arrive in one poll.
    const bool dropWithMove = Chance(25);
    MoveTo(x1, y1, dropWithMove ? steps - 1 : steps);
    if (dropWithMove) {
        Frame& frame = NewFrame();
        Mouse(frame, MessageKind::MouseMove, x1, y1);
        Mouse(frame, MessageKind::LButtonUp, x1, y1);
    } else {
        PlanRest(Roll(40));
        // After a random pause: 10% of drags carry the pointer out of the window and release it
        // there, and 8% lose focus while the button is held and get it back after the release. The
        // rest simply release at the goal.
        const int ending = Roll(100);
        if (ending < 10) {
            // The pointer leaves the window before the button is let go outside.
            int ox = 0, oy = 0;
            OutsidePoint(ox, oy);
            MoveTo(ox, oy, 1 + Roll(3));
            // This Frame marks the pointer as outside after the moves, so the game sees the
            // pointer leave before the outside release.
            NewFrame().pointerInside = 0;
            PlanRest(Roll(30));
            Mouse(NewFrame(), MessageKind::LButtonUp, ox, oy);
        } else if (ending < 18) {
            // The focus goes while the button is held, and comes back.
            platform::MessageRecord off;
            off.kind = MessageKind::ActivateApp;
            off.active = false;
            NewFrame("focus lost while dragging").records.push_back(off);
            PlanRest(Roll(50));
            Mouse(NewFrame(), MessageKind::LButtonUp, x1, y1);
            platform::MessageRecord on = off;
            on.active = true;
            PlanRest(Roll(20));
            NewFrame().records.push_back(on);
        } else {
            Mouse(NewFrame(), MessageKind::LButtonUp, x1, y1);
        }
    }
    Count("drag");
}

// Returns false when no guest is asking, when no spot of her wanted place takes her, or when the
// guest is not among the targets. PlanNext then clicks instead.
bool Monkey::PlanGuestDrag(PlayResort& board) {
    // A guest who asks for a place, dragged onto a spot of that place (free or not); one out of
    // hearts away from the line asks for the way out.
    std::vector<Customer*> asking;
    for (Customer* c : board.GetCustomers())
        if (c->GetVisual().mBubble && c->GetSpot() && c->GetStateId() == CustomerRequestQueue::kIdle &&
            (c->WantsRoom() || c->WantsStation() || c->WantsRegister() || c->HasNoHearts()) &&
            !c->GetSpot()->IsPlace(c->GetWantPlace()) && !LeavesWhereSheStands(board, *c))
            asking.push_back(c);
    if (asking.empty()) return false;
    Customer& guest = *asking[size_t(Roll(int(asking.size())))];
    std::vector<StationSpot*> free, taken;
    for (StationSpot* spot : board.GetDropTargets(guest))
        if (spot->IsPlace(guest.GetWantPlace())) (spot->IsOccupied() ? taken : free).push_back(spot);
    // When both kinds exist, a free spot is chosen 80% of the time. A taken spot is used only when
    // there is no free one, or in the other 20%.
    std::vector<StationSpot*>& spots = !free.empty() && (taken.empty() || Chance(80)) ? free : taken;
    if (spots.empty()) return false;
    StationSpot& spot = *spots[size_t(Roll(int(spots.size())))];
    const Target* from = nullptr;
    const Target* to = nullptr;
    for (const Target& t : mTargets) {
        if (t.widget == &guest) from = &t;
        if (t.widget == &spot) to = &t;
    }
    // A drop finds its spot by place, not by the mouse: spots that take no press (the register's
    // places to pay) are dropped on too.
    const Target spotTarget = TargetOf(spot, FrontScreen(*mApp), mApp->mWidth, mApp->mHeight);
    if (!to) to = &spotTarget;
    if (!from) return false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PointOf(from, x0, y0);
    PointOf(to, x1, y1);
    MoveTo(x0, y0, 1 + Roll(3), "drag " + from->label + " to her place " + to->label);
    Mouse(NewFrame(), MessageKind::LButtonDown, x0, y0);
    PlanRest(Roll(3));
    MoveTo(x1, y1, 2 + Roll(8));
    PlanRest(Roll(10));
    Mouse(NewFrame(), MessageKind::LButtonUp, x1, y1);
    Count("guest drag");
    return true;
}

// Returns false when no idle guest with a bubble is on a spot, or when the chosen guest is not a
// target. A hold without a fitting spot, or in 20% of cases with one, creeps to a random point.
bool Monkey::PlanLongHold(PlayResort& board) {
    // A guest pressed and held for seconds while the hand creeps toward her place (or anywhere),
    // a move every tick or few, over the tick the next guest is due: a person taking her time.
    std::vector<Customer*> idle;
    for (Customer* c : board.GetCustomers())
        if (c->GetSpot() && c->GetVisual().mBubble && c->GetStateId() == CustomerRequestQueue::kIdle &&
            !LeavesWhereSheStands(board, *c))
            idle.push_back(c);
    if (idle.empty()) return false;
    Customer& guest = *idle[size_t(Roll(int(idle.size())))];
    const Target* from = nullptr;
    for (const Target& t : mTargets)
        if (t.widget == &guest) from = &t;
    if (!from) return false;
    std::vector<StationSpot*> spots;
    for (StationSpot* spot : board.GetDropTargets(guest))
        if (spot->IsPlace(guest.GetWantPlace())) spots.push_back(spot);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PointOf(from, x0, y0);
    std::string to = "anywhere";
    if (!spots.empty() && Chance(80)) {
        const Target spot = TargetOf(*spots[size_t(Roll(int(spots.size())))], FrontScreen(*mApp), mApp->mWidth,
                                     mApp->mHeight);
        PointOf(&spot, x1, y1);
        to = spot.label;
    } else {
        RandomPoint(x1, y1);
    }
    // A hold lasts 200 to 799 ticks. If the next spawn is due in 1 to 1499 ticks, the hold instead
    // runs from 20 to 319 ticks past that spawn. With the spawn due in 400, the hold lasts 420 to
    // 719 ticks.
    int ticks = 200 + Roll(600);
    if (board.mSpawnTable && size_t(board.mNextSpawnIndex) < board.mSpawnTable->size()) {
        const int due = (*board.mSpawnTable)[size_t(board.mNextSpawnIndex)].mTime - board.mTicksSinceSpawn;
        if (due > 0 && due < 1500) ticks = due + 20 + Roll(300);
    }
    MoveTo(x0, y0, 1 + Roll(3), "long hold of " + from->label + " toward " + to + " over " + std::to_string(ticks) +
                                    " ticks");
    Mouse(NewFrame(), MessageKind::LButtonDown, x0, y0);
    const int every = 1 + Roll(3);
    for (int i = 1; i <= ticks; ++i) {
        Frame& frame = NewFrame();
        // Frames between moves are still ticks; they keep the button held with no record. The last
        // Frame always carries a move, so the hand ends near the goal before the release.
        if (i % every != 0 && i != ticks) continue;
        // The hand shakes a little on its way.
        Mouse(frame, MessageKind::MouseMove, x0 + (x1 - x0) * i / ticks + Roll(3) - 1,
              y0 + (y1 - y0) * i / ticks + Roll(3) - 1);
    }
    Mouse(NewFrame(), MessageKind::LButtonUp, x1, y1);
    Count("long hold");
    return true;
}

// Only idle guests placed directly on the board, on a spot that is not the spawn place, count as
// waiting.
bool Monkey::PlanServe(PlayResort& board) {
    // A click on a guest who waits at a station: the heroine goes to serve her, or to check her
    // out at the register.
    std::vector<const Target*> waiting;
    for (const Target& t : mTargets)
        if (auto* c = dynamic_cast<Customer*>(t.widget); c && c->mParent == &board && c->GetSpot() &&
                                                           !c->GetSpot()->IsPlace(u"spawn") &&
                                                           c->GetStateId() == CustomerRequestQueue::kIdle)
            waiting.push_back(&t);
    if (waiting.empty()) return false;
    const Target& target = *waiting[size_t(Roll(int(waiting.size())))];
    int x = 0, y = 0;
    PointOf(&target, x, y);
    MoveTo(x, y, 1 + Roll(5), "serve " + target.label);
    Mouse(NewFrame(), MessageKind::LButtonDown, x, y);
    PlanRest(Roll(5));
    Mouse(NewFrame(), MessageKind::LButtonUp, x, y);
    Count("serve");
    return true;
}

// Right clicks draw from all targets, including those behind the front screen. In one right click
// in five, the double-click record and another release follow.
void Monkey::PlanRightClick() {
    const Target* target = PickTarget(false);
    int x = 0, y = 0;
    PointOf(target, x, y);
    MoveTo(x, y, 1 + Roll(4), "right click " + (target ? target->label : "anywhere"));
    Mouse(NewFrame(), MessageKind::RButtonDown, x, y);
    PlanRest(Roll(6));
    Mouse(NewFrame(), MessageKind::RButtonUp, x, y);
    if (Chance(20)) {
        Mouse(NewFrame(), MessageKind::RButtonDblClk, x, y);
        Mouse(NewFrame(), MessageKind::RButtonUp, x, y);
    }
    Count("right click");
}

// The Frame's note holds the choice and is reused as the counter's name. The wheel turns one
// notch, ±120, at the planned pointer. The middle button is released in the next Frame.
void Monkey::PlanWheel() {
    Frame& frame = NewFrame(Chance(50) ? "wheel" : "middle click");
    if (frame.note == "wheel") {
        Mouse(frame, MessageKind::MouseWheel, mMouseX, mMouseY);
        frame.records.back().wheelDelta = Chance(50) ? 120 : -120;
    } else {
        Mouse(frame, MessageKind::MButtonDown, mMouseX, mMouseY);
        Mouse(NewFrame(), MessageKind::MButtonUp, mMouseX, mMouseY);
    }
    Count(frame.note);
}

// Only a listed letter, a digit or Space also gets a Char record, and a letter's Char is
// lowercase: 'Q' types 'q'. Keys such as Tab or Home give only their down and up.
void Monkey::PlanKey() {
    static const int kKeys[] = {platform::VK_LEFT,   platform::VK_RIGHT, platform::VK_UP,   platform::VK_DOWN,
                                platform::VK_TAB,    platform::VK_SPACE, platform::VK_BACK, platform::VK_DELETE,
                                platform::VK_HOME,   platform::VK_END,   platform::VK_PRIOR, platform::VK_NEXT,
                                platform::VK_SHIFT,  platform::VK_CONTROL, 'A', 'Q', 'Z', 'P', 'M', '1'};
    const int key = kKeys[Roll(int(sizeof kKeys / sizeof kKeys[0]))];
    Frame& frame = NewFrame("key");
    Key(frame, key, true);
    // A letter or a digit types its character; Space a blank.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == platform::VK_SPACE) {
        platform::MessageRecord typed;
        typed.kind = MessageKind::Char;
        typed.character = key >= 'A' && key <= 'Z' ? char16_t(key - 'A' + 'a') : char16_t(key);
        frame.records.push_back(typed);
    }
    // 70% of releases share the press's Frame. The other 30% come a tick later.
    if (Chance(70)) Key(frame, key, false);
    else Key(NewFrame(), key, false);
    Count("key");
}

// sizeof counts the closing zero, so the minus one leaves 63 characters to draw from, the blank
// included.
void Monkey::PlanText(int letters, bool enter) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    std::string text;
    for (int i = 0; i < letters; ++i) text += kLetters[Roll(int(sizeof kLetters) - 1)];
    PlanTyping(text);
    if (enter) {
        Frame& frame = NewFrame();
        Key(frame, platform::VK_RETURN, true);
        Key(frame, platform::VK_RETURN, false);
    }
    Count("text");
}

// A code is typed like any text, without Enter.
void Monkey::PlanCode(const char* code) {
    PlanTyping(code);
    Count("code");
}

// A letter's key is its uppercase form, while the Char record keeps the typed case: 'b' presses
// 'B' and types 'b', and 'B' presses 'B' with no Shift. A blank presses Space. Unless the text
// comes as a burst, 0 to 3 empty Frames separate the characters.
void Monkey::PlanTyping(const std::string& text) {
    // One key at a time as the window layer delivers it, or a burst in one poll.
    const bool burst = Chance(30);
    Frame* frame = &NewFrame("type \"" + text + "\"");
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        const int key = upper == ' ' ? int(platform::VK_SPACE) : int(upper);
        Key(*frame, key, true);
        platform::MessageRecord typed;
        typed.kind = MessageKind::Char;
        typed.character = char16_t(c);
        frame->records.push_back(typed);
        Key(*frame, key, false);
        if (!burst && i + 1 < text.size()) {
            for (int gap = Roll(4); gap > 0; --gap) NewFrame();
            frame = &NewFrame();
        }
    }
}

// 30% of focus losses are a minimise, which pairs the Size and ActivateApp records in each
// direction. A minimise lasts 1 to 200 ticks, while a plain focus loss lasts 0 to 199.
void Monkey::PlanFocus() {
    platform::MessageRecord record;
    if (Chance(30)) {
        // Minimised and restored, as the window reports it.
        record.kind = MessageKind::Size;
        record.size = platform::SizeKind::Minimized;
        Frame& frame = NewFrame("minimized");
        frame.records.push_back(record);
        record = {};
        record.kind = MessageKind::ActivateApp;
        record.active = false;
        frame.records.push_back(record);
        PlanRest(1 + Roll(200));
        Frame& back = NewFrame("restored");
        record = {};
        record.kind = MessageKind::Size;
        record.size = platform::SizeKind::Restored;
        // The restore reports the window's current size, as the window layer would.
        WindowSize(record.x, record.y);
        back.records.push_back(record);
        record = {};
        record.kind = MessageKind::ActivateApp;
        record.active = true;
        back.records.push_back(record);
        Count("minimize");
        return;
    }
    record.kind = MessageKind::ActivateApp;
    record.active = false;
    NewFrame("focus lost").records.push_back(record);
    PlanRest(Roll(200));
    record.active = true;
    NewFrame("focus back").records.push_back(record);
    Count("focus");
}

// The release sometimes shares the press's Frame and otherwise comes a tick later. Alt is released
// as an ordinary key, without the Alt flag.
void Monkey::PlanFullScreen() {
    // Alt+Enter as the window layer delivers it: Alt and Enter as system keys.
    Frame& frame = NewFrame("alt+enter");
    Key(frame, platform::VK_MENU, true, true);
    Key(frame, platform::VK_RETURN, true, true);
    Frame& up = Chance(50) ? frame : NewFrame();
    Key(up, platform::VK_RETURN, false, true);
    Key(up, platform::VK_MENU, false, false);
    Count("full screen");
}

// The pointer stays out for 1 to 150 ticks. No Frame brings it back: the next Frame that sets
// pointerInside, or the game's own handling, does that.
void Monkey::PlanLeaveWindow() {
    int x = 0, y = 0;
    OutsidePoint(x, y);
    MoveTo(x, y, 1 + Roll(4), "the pointer leaves the window");
    NewFrame().pointerInside = 0;
    PlanRest(1 + Roll(150));
    Count("leave window");
}

// Gives the window's close message. Whether the game quits is for Run to find out through
// IsShutdown.
void Monkey::PlanClose() {
    platform::MessageRecord record;
    record.kind = MessageKind::Close;
    NewFrame("the window's close button").records.push_back(record);
    Count("close");
}

// Decides once per board whether a code ends the level. 35% of levels get no code. The rest get
// one of three codes, split 40/13/12 of all rolls, due at a level tick from 200 up to
// 200+length-1. Without a level description the length is taken as 3000.
bool Monkey::PlanLevelCode(PlayResort& board) {
    if (mLevelPlan.boardId != board.GetId()) {
        // A level ends by a typed code at some tick, or plays to its end.
        mLevelPlan = LevelPlan{};
        mLevelPlan.boardId = board.GetId();
        const int length = board.GetLevel() ? board.GetLevel()->mLength : 3000;
        const int roll = Roll(100);
        if (roll >= 35) {
            mLevelPlan.code = roll < 75 ? "zelmacor" : roll < 88 ? "gonspira" : "hutrevok";
            mLevelPlan.atTick = 200 + Roll(length);
        }
    }
    // Until the chosen tick, the level is played through the table of acts.
    if (!mLevelPlan.code || board.mTickCount < mLevelPlan.atTick) return false;
    // Typed again later when other keys came in between.
    mLevelPlan.atTick = board.mTickCount + 300;
    PlanCode(mLevelPlan.code);
    return true;
}

// ---- A person's detours --------------------------------------------------------------------------

void Monkey::ChooseHabits() {
    // Some players replay what they passed before going on, some buy whatever they can: each
    // seed's player leans one way or the other, so that every lean comes up in a few seeds.
    mHabits.replays = Chance(40) ? 70 : 15;
    // Both habits are percents passed to decide(). A player who replays 70% of map visits leaves
    // the results screen 60% of the time; one who replays 15% leaves it 25% of the time.
    mHabits.leavesResults = mHabits.replays > 50 ? 60 : 25;
    mHabits.shops = Chance(50) ? 80 : 25;
}

void Monkey::ChooseStartingPlayer() {
    // A third of the seeds (1, 4, 7, ...: two of CI's four) meet the game as a new player at its
    // title; the others come back to a game played before: a quarter of them after the first
    // level (where a replay and the shop's first lesson meet), the rest in a resort chosen
    // evenly, after any of its levels. Short runs then reach the map, the shops and every
    // resort, not only the way in.
    if (mOptions.seed % 3 == 1) return;
    // Each entry is a resort's number of levels, in order. With {10, 8, 12}, choosing the third
    // resort gives 18 + 0..11 passed levels. Choosing the first gives 0..9, raised to at least 1.
    const std::vector<int> resorts = ResortLevels();
    if (resorts.empty()) return;
    int passed = 1;
    if (!Chance(25)) {
        const int resort = Roll(int(resorts.size()));
        passed = 0;
        for (int i = 0; i < resort; ++i) passed += resorts[size_t(i)];
        passed = std::max(1, passed + Roll(resorts[size_t(resort)]));
    }
    // An empty place means no returning player was made. Nothing is logged, and the summary's
    // player text stays as it was.
    const std::string where = MakeReturningPlayer(passed, mDice);
    if (where.empty()) return;
    mStartingPlayer = "back after " + std::to_string(passed) + " levels passed, at " + where;
    mLog.Add("the player comes back: " + mStartingPlayer);
    if (mOptions.verbose) std::printf("the player comes back: %s\n", mStartingPlayer.c_str());
}

// Returns true when a detour planned input for this tick, which means PlanNext must not plan more.
bool Monkey::PlanDetour(Widget* front) {
    if (!front) return false;
    // The popup of a card opened to buy it: its "Buy" (once it shows).
    if (dynamic_cast<UpgradeStationMenu*>(front)) {
        // The buy is due only after PlanPurchase opened this card. While its button is not yet
        // shown, this returns false and leaves the buy due.
        if (!mBuyDue || !PlanButton("button buy", "buy the card")) return false;
        mBuyDue = false;
        Detour("bought in the shop while no lesson asked");
        return true;
    }
    // Any other front screen cancels a pending buy, so a later card popup is not bought without
    // being chosen.
    mBuyDue = false;
    // One decision per screen, taken once what it is about shows.
    auto decide = [&](int percent) {
        if (front->GetId() == mDecidedScreen) return false;
        mDecidedScreen = front->GetId();
        return Chance(percent);
    };
    if (auto* map = dynamic_cast<MapMenu*>(front)) {
        if (!map->GetSelectedResort() || map->GetLevels().empty()) return false;
        return decide(mHabits.replays) && PlanReplay(*map);
    }
    // The choice waits until the retry button is in front, so it is made on a results screen that
    // shows its buttons.
    if (dynamic_cast<LevelCompleteMenu*>(front)) {
        const bool shown = std::any_of(mTargets.begin(), mTargets.end(),
                                       [](const Target& t) { return t.inFront && t.label == "button retry"; });
        return shown && decide(mHabits.leavesResults) && PlanResultsChoice();
    }
    if (dynamic_cast<ShoppingMenu*>(front)) {
        ShopResort* shop = gCurrentShopResort;
        auto* menu = static_cast<ShoppingMenu*>(front);
        if (!shop || menu->IsPresenting() || shop->IsTutorialBlocking()) return false;
        // A shopper goes for the cards first, before "Open up!", until nothing is affordable.
        if (front->GetId() != mDecidedScreen) mShopper = decide(mHabits.shops);
        return mShopper && Chance(40) && PlanPurchase(*shop);
    }
    return false;
}

// Replays only a level whose saved state is at least 1 and that the map lists. A level that is not
// selected gets its flag clicked first, followed by a wait of 10 to 49 ticks.
bool Monkey::PlanReplay(MapMenu& map) {
    if (!gCurrentProfile) return false;
    const ResortState& state = PlayerProfile::GetResortState(*gCurrentProfile, map.GetSelectedResort()->mName);
    std::vector<size_t> passed;
    for (size_t i = 0; i < map.GetLevels().size() && i < state.mLevels.size(); ++i)
        if (state.mLevels[i].mState >= 1) passed.push_back(i);
    if (passed.empty()) return false;
    const size_t level = passed[size_t(Roll(int(passed.size())))];
    if (int(level) != map.GetSelectedLevel()) {
        const Target flag = TargetOf(*map.GetLevels()[level].mButton, &map, mApp->mWidth, mApp->mHeight);
        int x = 0, y = 0;
        PointOf(&flag, x, y);
        MoveTo(x, y, 1 + Roll(5), "replay level " + std::to_string(level + 1) + ": its flag");
        Mouse(NewFrame(), MessageKind::LButtonDown, x, y);
        PlanRest(Roll(6));
        Mouse(NewFrame(), MessageKind::LButtonUp, x, y);
        PlanRest(10 + Roll(40));
    }
    // The map's "play" is there from the start.
    if (!PlanButton("button play", "replay level " + std::to_string(level + 1))) return false;
    Detour("replay from the map");
    return true;
}

bool Monkey::PlanResultsChoice() {
    // Two results screens in three take Again, and the third takes the map.
    const bool again = Roll(3) < 2;
    if (!PlanButton(again ? "button retry" : "button map", again ? "Again" : "Map")) return false;
    Detour(again ? "Again on the results" : "Map on the results");
    return true;
}

// A card counts only if it is in front, is the shop's own, is affordable and has a press point.
// The press point is found here only as a test and is found again when aiming. The cheapest card
// is opened 60% of the time, any card otherwise, and the buy is then left for PlanDetour to press.
bool Monkey::PlanPurchase(ShopResort& shop) {
    std::vector<std::pair<float, const Target*>> cards;
    for (const Target& t : mTargets) {
        if (t.kind != Target::kCard || !t.inFront) continue;
        const auto* item = static_cast<const ShopItem*>(t.widget);
        int x = 0, y = 0;
        if (shop.HasItem(item) && !item->IsTooExpensive() &&
            FindPressPoint(*mApp->GetWidgetManager(), t, mDice, x, y))
            cards.emplace_back(item->GetPrice(), &t);
    }
    if (cards.empty()) return false;
    // Mostly the cheapest first, as a careful spender buys.
    std::sort(cards.begin(), cards.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const Target& card = *cards[Chance(60) ? 0 : size_t(Roll(int(cards.size())))].second;
    int x = 0, y = 0;
    PointOf(&card, x, y);
    MoveTo(x, y, 1 + Roll(5), "open " + card.label + " to buy it");
    Mouse(NewFrame(), MessageKind::LButtonDown, x, y);
    PlanRest(Roll(6));
    Mouse(NewFrame(), MessageKind::LButtonUp, x, y);
    mBuyDue = true;
    return true;
}

// Presses the first enabled target in front that has this exact label. Returns false when there is
// none, and plans nothing in that case.
bool Monkey::PlanButton(const std::string& label, const std::string& note) {
    for (const Target& t : mTargets) {
        if (!t.inFront || t.disabled || t.label != label) continue;
        int x = 0, y = 0;
        PointOf(&t, x, y);
        MoveTo(x, y, 1 + Roll(5), note + ": " + label);
        if (Chance(30)) PlanRest(1 + Roll(20));
        Mouse(NewFrame(), MessageKind::LButtonDown, x, y);
        PlanRest(Roll(6));
        Mouse(NewFrame(), MessageKind::LButtonUp, x, y);
        return true;
    }
    return false;
}

// Reacts once to each new waiting step of a lesson on the board in front: the level's, or the
// shop's while its tutorial runs. It returns early unless that board's running script is the
// lesson itself.
void Monkey::WatchLessons(Widget* front) {
    const Animator* board = nullptr;
    WString lesson;
    if (dynamic_cast<PlayLevelMenu*>(front) && gCurrentPlayResort) {
        board = gCurrentPlayResort;
        lesson = gCurrentPlayResort->GetTutorialName();
    } else if (dynamic_cast<ShoppingMenu*>(front) && gCurrentShopResort && gCurrentShopResort->IsTutorialRunning()) {
        board = gCurrentShopResort;
        lesson = gCurrentShopResort->GetTutorialName();
    }
    if (!board || lesson.empty() || !board->GetScript() || board->GetScript()->mName != lesson) return;
    // A step waits for the player: a click, a press, or something done on the board.
    const int wait = board->GetWaitKind();
    // Only a click, a press or release, or a game wait counts as a step the player is asked for.
    // Script waits below kFirstGameWait, other than those three, are ignored.
    if (wait != Animator::kWaitClick && wait != Animator::kWaitPress && wait != Animator::kWaitDepress &&
        wait < Animator::kFirstGameWait)
        return;
    const int id = dynamic_cast<const Widget*>(board)->GetId();
    // The same step of the same board is handled once, however many ticks it waits.
    if (id == mLessonBoard && board->GetProgramCounter() == mLessonStep) return;
    mLessonBoard = id;
    mLessonStep = board->GetProgramCounter();
    // Neglect and early clicks apply only to the level's board, and only at game waits. A shop
    // lesson gets the quick hands and nothing else.
    if (const PlayResort* level = gCurrentPlayResort; level && board == level && wait >= Animator::kFirstGameWait) {
        if (id != mNeglectBoard) {
            // A third of the lessons are played by one who takes the first step and never the next
            // that holds nothing.
            mNeglectBoard = id;
            // One level in three is played by a neglecting player. LeaveOutNeglectedStep acts only
            // once this count of steps reaches 2.
            mNeglects = Chance(33);
            mLessonSteps = 0;
        }
        ++mLessonSteps;
        // Now and then the station a later step names is clicked before that step asks.
        const Script* script = board->GetScript().get();
        // The look-ahead runs only in the lesson's own script, not in a called one. It takes the
        // first later station-queued step and stores its station and spot attributes for Run's
        // next loose plan.
        if (Chance(25) && board->GetCallDepth() == 0)
            for (size_t i = board->GetProgramCounter() + 1; i < script->mCommands.size(); ++i) {
                const ScriptCommand& command = script->mCommands[i];
                if (command.mName != u"wait-for-station-action-queued") continue;
                mEarlyStation = command.GetAttribute(u"station");
                mEarlySpot = command.GetAttribute(u"spot");
                break;
            }
    }
    // Half the time the hand is quick: within the next few ticks, as soon as it is free.
    if (Chance(50)) mQuickHandsUntil = mTick + 20;
}

// A plan is loose when it holds only pointer moves and empty Frames and changes no pointer state.
// Dropping such a plan cuts no press, key or focus change in half. An empty plan is loose.
bool Monkey::PlanIsLoose() const {
    for (const Frame& frame : mPlan) {
        if (frame.pointerInside >= 0) return false;
        for (const platform::MessageRecord& record : frame.records)
            if (record.kind != MessageKind::MouseMove) return false;
    }
    return true;
}

// Plans 2 to 5 quick acts, each followed by 0 to 2 idle ticks. Half are throws, a quarter are a
// right click then a left click at one point, and a quarter are taps. Guests in front are the
// source 70% of the time when there are any.
void Monkey::PlanQuickHands() {
    // What a quick hand gives right after a lesson's step comes up, a few ticks apart: a guest
    // (or anything) thrown at once to her place or anywhere and pressed again where she
    // landed, a right and a left click at one point, taps.
    Widget* front = FrontScreen(*mApp);
    mTargets = CollectTargets(*mApp->GetWidgetManager(), front, mApp->mWidth, mApp->mHeight);
    // The neglect filter runs on these fresh targets, as it does in PlanNext, so the quick hands
    // do not take a neglected step either.
    if (gCurrentPlayResort) LeaveOutNeglectedStep();
    std::vector<const Target*> guests;
    for (const Target& t : mTargets)
        if (t.kind == Target::kCustomer && t.inFront) guests.push_back(&t);
    const size_t first = mPlan.size();
    const int acts = 2 + Roll(4);
    for (int i = 0; i < acts; ++i) {
        const Target* from = !guests.empty() && Chance(70) ? guests[size_t(Roll(int(guests.size())))] : PickTarget(true);
        int x0 = 0, y0 = 0;
        PointOf(from, x0, y0);
        const int kind = Roll(4);
        if (kind <= 1) {
            // Thrown: pressed, one to three moves, let go; perhaps pressed again at once there.
            int x1 = 0, y1 = 0;
            const auto* guest = from ? dynamic_cast<const Customer*>(from->widget) : nullptr;
            const PlayResort* board = gCurrentPlayResort;
            std::vector<StationSpot*> places;
            // A guest is thrown to a spot of her wanted place 60% of the time when such a spot
            // exists. Otherwise she goes to a picked target or a random point.
            if (guest && board)
                for (StationSpot* spot : board->GetDropTargets(*guest))
                    if (spot->IsPlace(guest->GetWantPlace())) places.push_back(spot);
            if (!places.empty() && Chance(60)) {
                const Target spot = TargetOf(*places[size_t(Roll(int(places.size())))], front, mApp->mWidth, mApp->mHeight);
                PointOf(&spot, x1, y1);
            } else {
                PointOf(Chance(50) ? PickTarget(false) : nullptr, x1, y1);
            }
            Frame& press = NewFrame();
            Mouse(press, MessageKind::MouseMove, x0, y0);
            Mouse(press, MessageKind::LButtonDown, x0, y0);
            MoveTo(x1, y1, 1 + Roll(3));
            Mouse(NewFrame(), MessageKind::LButtonUp, x1, y1);
            if (Chance(50)) {
                int x2 = 0, y2 = 0;
                RandomPoint(x2, y2);
                // The second press starts where the first throw was let go, at the last planned
                // point, and drags to a random point.
                Mouse(NewFrame(), MessageKind::LButtonDown, x1, y1);
                MoveTo(x2, y2, 1 + Roll(3));
                Mouse(NewFrame(), MessageKind::LButtonUp, x2, y2);
            }
        } else if (kind == 2) {
            Frame& press = NewFrame();
            Mouse(press, MessageKind::MouseMove, x0, y0);
            Mouse(press, MessageKind::RButtonDown, x0, y0);
            Mouse(NewFrame(), MessageKind::RButtonUp, x0, y0);
            Mouse(NewFrame(), MessageKind::LButtonDown, x0, y0);
            Mouse(NewFrame(), MessageKind::LButtonUp, x0, y0);
        } else {
            Frame& tap = NewFrame();
            Mouse(tap, MessageKind::MouseMove, x0, y0);
            Mouse(tap, MessageKind::LButtonDown, x0, y0);
            Mouse(tap, MessageKind::LButtonUp, x0, y0);
        }
        PlanRest(Roll(3));
    }
    // The note goes on the first Frame of these acts only, so the whole burst is logged under one
    // line.
    if (mPlan.size() > first) mPlan[first].note = "quick hands at the lesson's new step";
    Detour("quick hands at a lesson's step");
}

// True for a guest out of hearts who is not at her wanted place, on a board whose player leaves
// such guests, until the level's length plus mLeaveTicks. The planners then skip her. Without a
// level description the length is 0, so only the extra ticks apply.
bool Monkey::LeavesWhereSheStands(const PlayResort& board, const Customer& guest) {
    if (!guest.HasNoHearts() || !guest.GetSpot() || guest.GetSpot()->IsPlace(guest.GetWantPlace())) return false;
    if (board.GetId() != mLeavingBoard) {
        // Three levels in five are played by one who leaves a guest out of hearts where she
        // stands until a while (up to 25 s) after the clock ran out, then carries her back.
        mLeavingBoard = board.GetId();
        mLeaving = Chance(60);
        // 0 to 2499 ticks; the comment above counts 25 s for them.
        mLeaveTicks = Roll(2500);
        mLeftGuests.clear();
    }
    const int length = board.GetLevel() ? board.GetLevel()->mLength : 0;
    if (!mLeaving || board.mTickCount > length + mLeaveTicks) return false;
    // The detour is counted once per guest id on this board, however many plans skip her.
    if (mLeftGuests.insert(guest.GetId()).second) Detour("guests left out of hearts where they stood");
    return true;
}

// Returns the spots with this name at the named station that have a positive click width. An empty
// or unknown station name gives no spots.
std::vector<StationSpot*> Monkey::WaitsSpots(const PlayResort& board, const WString& station, const WString& spot) {
    Station* found = station.empty() ? nullptr : board.FindStation(station);
    if (!found) return {};
    std::vector<StationSpot*> spots;
    for (StationSpot* candidate : found->GetSpotsNamed(spot))
        if (candidate->mDescription && candidate->mDescription->mClickWidth > 0) spots.push_back(candidate);
    return spots;
}

// A negative toX presses and releases at one point. Otherwise the spot is dragged to (toX, toY),
// which the caller gives in window coordinates, over 3 to 10 moves.
void Monkey::PressSpot(StationSpot& spot, const std::string& note, int toX, int toY) {
    const Target target = TargetOf(spot, FrontScreen(*mApp), mApp->mWidth, mApp->mHeight);
    int x = 0, y = 0;
    PointOf(&target, x, y);
    MoveTo(x, y, 1 + Roll(5), note + ": " + target.label);
    Mouse(NewFrame(), MessageKind::LButtonDown, x, y);
    PlanRest(Roll(4));
    if (toX >= 0) {
        MoveTo(toX, toY, 3 + Roll(8));
        Mouse(NewFrame(), MessageKind::LButtonUp, toX, toY);
        return;
    }
    Mouse(NewFrame(), MessageKind::LButtonUp, x, y);
}

// Does what the waiting step asks, read from the step's attributes: press the named station's
// spot, press the spot that gives the item, or drag a heart cloud to a random point. Any other
// wait, or a missing spot, returns false, and PlanNext clicks instead.
bool Monkey::PlanLessonStep(PlayResort& board) {
    const int wait = board.GetWaitKind();
    if (wait == PlayResort::kWaitStationActionQueued || wait == PlayResort::kWaitStationActionStarted) {
        const std::vector<StationSpot*> spots =
            WaitsSpots(board, board.GetAttributeOr(u"station", u""), board.GetAttributeOr(u"spot", u""));
        if (spots.empty()) return false;
        PressSpot(*spots[size_t(Roll(int(spots.size())))], "the lesson's step");
        Count("lesson step");
        return true;
    }
    if (wait == PlayResort::kWaitReceiveItem) {
        StationSpot* spot = ItemStepSpot(board);
        if (!spot) return false;
        PressSpot(*spot, "the lesson's step");
        Count("lesson step");
        return true;
    }
    if (wait == PlayResort::kWaitHeartPickup) {
        const std::vector<StationSpot*> clouds = WaitsSpots(board, u"heartcloud", u"");
        if (clouds.empty()) return false;
        int x = 0, y = 0;
        RandomPoint(x, y);
        PressSpot(*clouds[size_t(Roll(int(clouds.size())))], "the lesson's step", x, y);
        Count("lesson step");
        return true;
    }
    return false;
}

// Finds the guest the step names who wants an item, is on a spot and is not being dragged; if
// several match, the last in the list is used. If the heroine carries the item, the guest's spot
// is returned. Otherwise, with both hands full, the first clickable bin spot is returned, or else
// the first clickable spot of a bar or ready tray that makes the item.
StationSpot* Monkey::ItemStepSpot(const PlayResort& board) {
    if (!gMerchant) return nullptr;
    const WString name = board.GetAttributeOr(u"customer", u"");
    const Customer* guest = nullptr;
    for (const Customer* c : board.GetCustomers())
        if (c->GetName() == name && c->GetSpot() && c->WantsItem() && !c->IsBeingDragged()) guest = c;
    if (!guest) return nullptr;
    const WString item = guest->GetWantPlace();
    if (gMerchant->IsCarrying(item)) return guest->GetSpot();
    for (Station* station : board.mStations)
        for (StationSpot* spot : station->mSpots) {
            if (!spot->mDescription || spot->mDescription->mClickWidth <= 0) continue;
            // Her hands full of other things: the bin first.
            if (gMerchant->HasBothHandsFull()) {
                if (dynamic_cast<Trash*>(station)) return spot;
                continue;
            }
            const auto* bar = dynamic_cast<const ItemStation*>(station);
            const auto* tray = dynamic_cast<const VendorItemSpot*>(spot);
            if ((bar && bar->mItem.mName == item) || (tray && tray->IsItemReady() && tray->GetItem().mName == item))
                return spot;
        }
    return nullptr;
}

// Presses the spot of the step looked ahead at, if it exists now. The result is not used: Run
// clears the station either way, so a failed try is not repeated.
bool Monkey::PlanEarlyStationClick() {
    PlayResort* board = gCurrentPlayResort;
    if (!board || !dynamic_cast<PlayLevelMenu*>(FrontScreen(*mApp))) return false;
    const std::vector<StationSpot*> spots = WaitsSpots(*board, mEarlyStation, mEarlySpot);
    if (spots.empty()) return false;
    PressSpot(*spots[size_t(Roll(int(spots.size())))], "a station clicked before its step");
    Detour("a station clicked before its lesson's step");
    return true;
}

// For a neglecting player, from the second game step on, while the lesson runs without holding,
// this removes from mTargets the spots that would take the waiting step. These are all spots of
// the named station, the heart clouds, or all spots of vendor stations. PickTarget then never
// chooses them. The detour is counted only when some target was actually removed.
void Monkey::LeaveOutNeglectedStep() {
    PlayResort* board = gCurrentPlayResort;
    if (!board || !mNeglects || board->GetId() != mNeglectBoard || mLessonSteps < 2 || board->IsLessonHolding() ||
        !board->IsTutorialRunning())
        return;
    const int wait = board->GetWaitKind();
    std::vector<StationSpot*> left;
    if (wait == PlayResort::kWaitStationActionQueued || wait == PlayResort::kWaitStationActionStarted)
        left = WaitsSpots(*board, board->GetAttributeOr(u"station", u""), u"");
    else if (wait == PlayResort::kWaitHeartPickup || wait == PlayResort::kWaitHeartDrop || wait == PlayResort::kWaitHeartGive)
        left = WaitsSpots(*board, u"heartcloud", u"");
    else if (wait == PlayResort::kWaitItemPickedUp)
        for (Station* station : board->mStations)
            if (station->mDescription && station->mDescription->mType == u"vendor")
                for (StationSpot* spot : station->mSpots) left.push_back(spot);
    if (left.empty()) return;
    const size_t before = mTargets.size();
    std::erase_if(mTargets, [&](const Target& t) {
        return std::find(left.begin(), left.end(), t.widget) != left.end();
    });
    if (mTargets.size() != before) Detour("a lesson's first step taken and the next never");
}
