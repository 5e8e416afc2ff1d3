#pragma once
// The catch minigame: items come on screen (their motion is the script "catchable_item") and
// the player clicks them. Three streams spawn side by side, each on its own interval in
// updates: goal items ("good"), other items ("misc") and power-ups. Every interval shrinks with
// the clock: at full time it is as given, when the time is up half of it.
//
// Definition commands: "option" (an item that may appear), "powerup" (an item with a time
// "effect"; "bias" weights how often it is chosen) and the minigame's "goal".
#include <array>
#include <cstdint>
#include <vector>

#include "flow/minigames/Minigame.h"

class CatchMinigame : public Minigame {
public:
    enum Stream : int { kGood = 0, kMisc = 1, kPowerUp = 2, kStreamCount = 3 };

    struct PowerUp {
        WString mItemName;
        int mEffect = 0;
        int mWeight = 0;  // how many draws of the list fall on it
    };

    CatchMinigame(const MinigameDescription& definition, MinigameMenu* menu);

    void Update() override;
    int HandleScriptCommand(const ScriptCommand& command) override;

    // seconds left x 0.5 / initial seconds + 0.5: 1 at the start, 0.5 when the time is up; 0.5
    // when the minigame has no time at all (nothing to divide by).
    double GetSpawnFactor() const;

    const std::vector<WString>& GetOptions() const { return mOptions; }
    const std::vector<PowerUp>& GetPowerUps() const { return mPowerUps; }
    int GetPowerUpWeight() const { return mPowerUpWeight; }
    int GetCounter(int stream) const { return mCounters[size_t(stream)]; }
    int GetInterval(int stream) const { return mIntervals[size_t(stream)]; }

private:
    // One item of the stream, when there is anything to choose from.
    void Spawn(int stream, const std::vector<WString>& openGoals);

    std::vector<PowerUp> mPowerUps;
    int mPowerUpWeight = 0;
    std::vector<WString> mOptions;
    std::array<int, kStreamCount> mCounters{};
    std::array<int, kStreamCount> mIntervals{};
};
