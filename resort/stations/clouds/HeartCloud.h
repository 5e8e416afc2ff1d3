#pragma once
// A station of small heart clouds ("heartcloud") at fixed cloud points: the player takes one
// from its spot, drags it onto a customer and lets go, and the customer gets the cloud's hearts.
// How many clouds there are and whether they are blue follows the player's heart-cloud level.
#include <utility>
#include <vector>

#include "resort/stations/Station.h"
#include "widgets/WidgetRef.h"

class HeartCloudSpot;

class HeartCloud : public Station {
public:
    // At the player's heart-cloud level, showing that level's animation.
    explicit HeartCloud(const StationDescription& description);

    // "animations", "cloud-point", "start-level" ("respawn-time" has no effect); all ignored
    // once the player reached the winter resort.
    int HandleScriptCommand(const ScriptCommand& command) override;
    // In a level: the spot (from the start level on) and the clouds; in the shop: the big cloud.
    void CreateSpots() override;

    // A cloud back in the first empty slot; nothing when every slot is filled.
    void RespawnCloud();
    // The cloud drawn under the screen point goes; with none there, the first present cloud.
    void RemoveCloud(float screenX, float screenY);
    bool IsBlue() const { return mCloudKind == 2; }

    int mCloudCount = 0;
    int mGiveCount = 1;
    int mCloudKind = 1;
    int mStartLevel = 0;
    WString mGiveAnimation, mPickupAnimation, mStationaryAnimation;
    std::vector<std::pair<int, int>> mCloudPoints;
    // On the board, not the station's own: a slot whose cloud is gone reads empty.
    std::vector<WidgetRef<AnimationWidget>> mClouds;
    HeartCloudSpot* mSpot = nullptr;

private:
    // No heart clouds once the player's furthest resort is the winter one.
    static bool IsHidden();
    void RemoveVisual();
    // A cloud widget at the slot's point on the station's parent.
    AnimationWidget* MakeCloud(size_t slot);
};
