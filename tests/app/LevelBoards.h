#pragma once
// The real game's level boards, for the tests that press and drop on what is drawn there: a level
// started with every station at an upgrade, what may lie over a station, and where a picture
// shows on the drawn board.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "anim/DynamicWidget.h"
#include "core/StringUtil.h"
#include "flow/OpenScreen.h"
#include "flow/PlayLevelMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "gamedata/StationDescription.h"
#include "platform/MessageRecord.h"
#include "resort/board/Hud.h"
#include "resort/board/PlayResort.h"
#include "resort/guests/Customer.h"
#include "resort/heroine/Person.h"
#include "shell/HeadlessGame.h"
#include "widgets/Widget.h"

struct ScreenPoint {
    int x, y;
};

// A mouse message at the point, as the window layer gives it, then a tick.
inline void SendMouse(HeadlessGame& game, platform::MessageKind kind, int x, int y) {
    platform::MessageRecord record;
    record.kind = kind;
    record.x = x;
    record.y = y;
    game.Inject(record);
    game.Tick(1);
}

// A guest, a person or the hud: each may lie over a station and take its presses (they move, or
// are meant to be on top).
inline bool MeantOnTop(const Widget* widget) {
    for (const WidgetContainer* at = widget; at; at = at->mParent)
        if (dynamic_cast<const Customer*>(at) || dynamic_cast<const Person*>(at) || dynamic_cast<const Hud*>(at))
            return true;
    return false;
}

// The level of the current profile's resort on its board, as one who has passed the levels
// before it: every station built at its upgrade `tier` (or its last), every lesson of the resort
// seen. The board, once it has ticked `ticks` times.
inline PlayResort* StartLevelAtUpgrade(HeadlessGame& game, const WString& resort, int level, int tier, int ticks) {
    ProfileProgress& profile = *gCurrentProfile;
    ResortState& state = PlayerProfile::GetResortState(profile, resort);
    state.mLevels.assign(size_t(level) + 1, LevelRecord{1, 100});
    state.mLevels.back() = {};
    state.mExpansions.clear();
    profile.mMaxLevel = profile.mCurrentLevel = level;
    const ResortDescription& description = *FindResortDescription(resort);
    for (const StationDescription& station : description.mStations)
        state.SetStationLevel(station.mName, std::min(tier, int(station.mLevels.size()) - 1));
    for (size_t i = 0; i < description.mLevels.size(); ++i)
        profile.mTutorials.insert(u"play_tutorial_" + resort + StringToWString(std::to_string(i + 1)));
    SwapToScreen(new PlayLevelMenu());
    game.Tick(ticks);
    return gCurrentPlayResort;
}

// Widens the screen box to what the widget and its shown subtree cover (a scripted widget's scale
// grows it about its middle). The box starts empty as left = top = 1e9, right = bottom = -1e9.
inline void GrowToSubtree(const Widget& widget, float& left, float& top, float& right, float& bottom) {
    if (!widget.mVisible) return;
    if (widget.mWidth > 0 && widget.mHeight > 0) {
        const float w = float(widget.mWidth), h = float(widget.mHeight);
        const auto* dynamic = dynamic_cast<const DynamicWidget*>(&widget);
        const float sx = dynamic ? std::max(1.0f, std::fabs(dynamic->mScaleX)) : 1.0f;
        const float sy = dynamic ? std::max(1.0f, std::fabs(dynamic->mScaleY)) : 1.0f;
        for (const auto& [cx, cy] : {std::pair{-w * (sx - 1) / 2, -h * (sy - 1) / 2},
                                     std::pair{w + w * (sx - 1) / 2, h + h * (sy - 1) / 2}}) {
            float x = cx, y = cy;
            widget.ToScreenCoords(x, y);
            left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
        }
    }
    for (const Widget* child : widget.mChildren) GrowToSubtree(*child, left, top, right, bottom);
}

// Where the widget shows on the drawn board: the points of a grid (every `step` pixels over the
// box its subtree covers) whose colour changes when it is hidden.
inline std::vector<ScreenPoint> PointsDrawnFor(HeadlessGame& game, Widget& widget, int step) {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    GrowToSubtree(widget, left, top, right, bottom);
    std::vector<ScreenPoint> grid;
    for (int y = std::max(0, int(top)); y < std::min(768, int(bottom) + 1); y += step)
        for (int x = std::max(0, int(left)); x < std::min(1024, int(right) + 1); x += step) grid.push_back({x, y});
    auto snapshot = [&] {
        std::vector<uint32_t> colours;
        game.DrawFrame();
        for (const ScreenPoint& p : grid) colours.push_back(game.Pixel(p.x, p.y));
        return colours;
    };
    const std::vector<uint32_t> shown = snapshot();
    widget.SetVisible(false);
    const std::vector<uint32_t> hidden = snapshot();
    widget.SetVisible(true);
    std::vector<ScreenPoint> drawn;
    for (size_t i = 0; i < grid.size(); ++i)
        if (shown[i] != hidden[i]) drawn.push_back(grid[i]);
    return drawn;
}
