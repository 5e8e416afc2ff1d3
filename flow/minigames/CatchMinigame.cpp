/*
 * Runs the catch minigame's spawning. The definition's commands fill the list of options and the
 * weighted list of power-ups. Each update while playing advances one counter per stream, and a
 * counter that reaches its interval scaled by the spawn factor starts again at 0 and adds one
 * CatchItem as a child. Which item appears depends on the host menu's goals that are open at that
 * update, so spawning stops when the minigame is not its menu's child.
 */
#include "flow/minigames/CatchMinigame.h"

#include <algorithm>
#include <climits>

#include "core/MersenneTwister.h"
#include "flow/minigames/CatchItem.h"
#include "flow/minigames/MinigameMenu.h"

CatchMinigame::CatchMinigame(const MinigameDescription& definition, MinigameMenu* menu) : Minigame(definition, menu) {
    mIntervals = {GetAttributeInt(u"interval-good"), GetAttributeInt(u"interval-misc"),
                  GetAttributeInt(u"interval-powerup")};
    // Each counter starts at half its interval, so the first item of a stream comes sooner: with
    // an interval of 40 at factor 1, it comes after 20 updates.
    for (int stream = 0; stream < kStreamCount; ++stream) mCounters[size_t(stream)] = mIntervals[size_t(stream)] / 2;
}

int CatchMinigame::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"option") {
        mOptions.push_back(GetAttribute(u"item"));
        return 2;
    }
    if (command.mName == u"powerup") {
        // The bias is kept as a weight: the same draw as one list entry per unit of bias,
        // without a list whose length the data decides.
        const int bias = std::min(GetAttributeIntOr(u"bias", 1), INT_MAX - mPowerUpWeight);
        if (bias > 0) {
            mPowerUps.push_back(PowerUp{GetAttribute(u"item"), GetAttributeInt(u"effect"), bias});
            mPowerUpWeight += bias;
        }
        return 2;
    }
    return Minigame::HandleScriptCommand(command);
}

double CatchMinigame::GetSpawnFactor() const {
    if (GetInitialSeconds() <= 0) return 0.5;
    return double(GetSecondsLeft()) * 0.5 / double(GetInitialSeconds()) + 0.5;
}

void CatchMinigame::Update() {
    Minigame::Update();
    if (GetState() != kPlaying) return;
    MinigameMenu* menu = GetMenu();
    if (!menu) return;
    const double factor = GetSpawnFactor();
    // Read once per update and shared by the goal and misc streams.
    const std::vector<WString> open = menu->GetOpenGoalNames();
    for (int stream = 0; stream < kStreamCount; ++stream) {
        int& counter = mCounters[size_t(stream)];
        ++counter;
        if (double(counter) < double(mIntervals[size_t(stream)]) * factor) continue;
        counter = 0;
        Spawn(stream, open);
    }
}

void CatchMinigame::Spawn(int stream, const std::vector<WString>& openGoals) {
    WString name;
    int effect = 0;
    if (stream == kPowerUp) {
        if (mPowerUpWeight <= 0) return;
        int draw = RandInt2(mPowerUpWeight);
        auto it = mPowerUps.begin();
        while (draw >= it->mWeight) draw -= (it++)->mWeight;
        name = it->mItemName;
        effect = it->mEffect;
    } else {
        std::vector<WString> candidates;
        if (stream == kGood) {
            candidates = openGoals.empty() ? mOptions : openGoals;
        } else {
            for (const WString& option : mOptions)
                if (std::find(openGoals.begin(), openGoals.end(), option) == openGoals.end()) candidates.push_back(option);
        }
        // The counter was already reset, so a stream with nothing to choose waits a full scaled
        // interval before it tries again.
        if (candidates.empty()) return;
        name = candidates[size_t(RandInt2(int(candidates.size())))];
    }
    AddChild(new CatchItem(name, effect, stream, this));
}
