/*
 * Runs the heart-cloud station. The constructor moves it to the player's heart-cloud level and
 * plays that level's metadata as a script, and HandleScriptCommand takes in the animation names,
 * cloud points and start level. On the level's own board only, CreateSpots adds one HeartCloudSpot
 * and makes a cloud widget for each slot that has a point, sized by the resort's heart-cloud level
 * record. The spot calls RemoveCloud when the player takes a cloud and RespawnCloud when one is
 * dropped back, and both adjust mCloudCount. Clouds live on the station's parent, so a removed one
 * reads null in mClouds.
 */
#include "resort/stations/clouds/HeartCloud.h"

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "gamedata/DataLog.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/StationDescription.h"
#include "resort/stations/clouds/HeartCloudSpot.h"
#include "resort/board/PlayResort.h"

HeartCloud::HeartCloud(const StationDescription& description) : Station(description) {
    // The level is the player's heart-cloud level, not the resort's station level.
    const int level = gCurrentProfile ? gCurrentProfile->mHeartCloudLevel : 0;
    // Only a level other than the one already held is applied; its metadata is then played as a
    // script named after the station.
    if (level != mLevel) {
        mLevel = level;
        mLevelRecord = GetLevelRecordAt(level);
        auto script = std::make_shared<Script>();
        script->mName = description.mName;
        // A level without a record plays an empty script.
        if (mLevelRecord) script->mCommands = mLevelRecord->mMetadata;
        PlayScript(script);
    }
    // Any existing visual is removed and then rebuilt from this level's animation; a level without
    // one shows nothing.
    RemoveVisual();
    if (mLevelRecord && !mLevelRecord->mAnimation.empty()) {
        mStationAnimation = new AnimationWidget(mLevelRecord->mAnimation, 0, 0, false);
        mStationAnimation->TakeNoMouse();
        AddChild(mStationAnimation);
    }
}

bool HeartCloud::IsHidden() { return gCurrentProfile && !PlayerProfile::IsMaxResortNotWinter(*gCurrentProfile); }

void HeartCloud::RemoveVisual() {
    if (!mStationAnimation) return;
    AnimationWidget* visual = mStationAnimation;
    mStationAnimation = nullptr;
    visual->RemoveFromParent();
}

int HeartCloud::HandleScriptCommand(const ScriptCommand& command) {
    // Once the clouds are hidden, every command, including the base station's, is swallowed with
    // 2.
    if (IsHidden()) return 2;
    if (command.mName == u"animations") {
        mGiveAnimation = GetAttribute(u"give");
        mPickupAnimation = GetAttribute(u"pickup");
        mStationaryAnimation = GetAttribute(u"stationary");
    } else if (command.mName == u"cloud-point") {
        mCloudPoints.emplace_back(GetAttributeInt(u"offset-x"), GetAttributeInt(u"offset-y"));
    } else if (command.mName == u"start-level") {
        mStartLevel = GetAttributeInt(u"value");
    } else if (command.mName != u"respawn-time") {
        return Station::HandleScriptCommand(command);
    }
    return 2;
}

AnimationWidget* HeartCloud::MakeCloud(size_t slot) {
    // The slot must be below mCloudPoints.size(); both callers bound their loops by it.
    const auto [x, y] = mCloudPoints[slot];
    // Cloud points are offsets from the station's position, which is truncated to whole pixels
    // first.
    auto* cloud = new AnimationWidget(mStationaryAnimation, int(mX) + x, int(mY) + y, false);
    cloud->TakeNoMouse();
    cloud->mPriority = 800;
    WidgetContainer* parent = mParent;
    // The cloud normally goes on the station's parent and is raised there; without a parent it
    // stays in the station.
    if (parent) {
        parent->AddChild(cloud);
        RaiseOnBoard(cloud);
    } else {
        AddChild(cloud);
    }
    return cloud;
}

void HeartCloud::CreateSpots() {
    // The shop's board is built while the level it follows (a restart) may still be current:
    // the clouds stand on the level's own board only.
    PlayResort* board = gCurrentPlayResort;
    if (!board || mParent != board) {
        // The shop shows the big cloud only.
        if (IsHidden()) RemoveVisual();
        else if (mStationAnimation) mStationAnimation->PlayScriptByName(u"heart_cloud_bigmamma_store");
        return;
    }
    // Before the level they are first given in, the clouds could not be taken: nothing of them is
    // drawn, as in the winter.
    const bool beforeStart = gCurrentProfile && PlayerProfile::IsNewLevel(*gCurrentProfile, mStartLevel);
    if (IsHidden() || beforeStart) {
        RemoveVisual();
        return;
    }
    // Only the first described spot is made, and it serves both as a spot and as a customer spot.
    if (!mDescription->mSpots.empty()) {
        mSpot = new HeartCloudSpot(*this, mDescription->mSpots.begin()->second);
        mSpots.push_back(mSpot);
        mCustomerSpots.push_back(mSpot);
        AddChild(mSpot);
    }
    int cloudLevel = mLevel;
    if (gCurrentProfile) {
        // The stored level only rises: a profile at 3 and a station at 2 keep 3, and the clouds
        // follow level 3.
        gCurrentProfile->mHeartCloudLevel = std::max(gCurrentProfile->mHeartCloudLevel, mLevel);
        cloudLevel = gCurrentProfile->mHeartCloudLevel;
    }
    const ResortDescription* resort = board->mDescription;
    // A level outside the resort's list, or a board without a description, is logged and leaves
    // the spot without clouds.
    if (!resort || cloudLevel < 0 || size_t(cloudLevel) >= resort->mHeartCloudLevels.size()) {
        LogDataProblem(StrFormat(u"heart clouds '%s': the resort has no heart-cloud level %d; no clouds", GetName(),
                                 cloudLevel));
        return;
    }
    const HeartCloudLevel& record = resort->mHeartCloudLevels[cloudLevel];
    // Kind 2 is what IsBlue tests for, and the kind also goes to each customer's PlayHappy.
    mCloudKind = record.mGivesBlueHearts ? 2 : 1;
    mStationaryAnimation = record.mGivesBlueHearts ? u"heart_cloud_small_blue" : u"heart_cloud_small";
    // A negative heart count gives no slots. The slots start empty and are filled below.
    mClouds.assign(size_t(std::max(record.mNumberOfHearts, 0)), nullptr);
    // Only the clouds that have a point are made, and only those count.
    mCloudCount = 0;
    // With 5 hearts but 3 cloud points, slots 3 and 4 stay null, mCloudCount is 3, and
    // RespawnCloud never fills them.
    for (size_t slot = 0; slot < mClouds.size() && slot < mCloudPoints.size(); ++slot) {
        mClouds[slot] = MakeCloud(slot);
        ++mCloudCount;
    }
}

void HeartCloud::RespawnCloud() {
    // One slot is filled per call: the lowest empty one that has a point.
    for (size_t slot = 0; slot < mClouds.size() && slot < mCloudPoints.size(); ++slot) {
        if (mClouds[slot]) continue;
        mClouds[slot] = MakeCloud(slot);
        ++mCloudCount;
        return;
    }
}

void HeartCloud::RemoveCloud(float screenX, float screenY) {
    // The cloud the player pressed on goes; a press on the sky beside them takes the first.
    WidgetRef<AnimationWidget>* taken = nullptr;
    // The first present cloud is kept as the fallback; a cloud drawn under the point replaces it
    // and ends the search.
    for (WidgetRef<AnimationWidget>& cloud : mClouds) {
        if (!cloud) continue;
        if (!taken) taken = &cloud;
        if (cloud->DrawsAt(screenX, screenY)) {
            taken = &cloud;
            break;
        }
    }
    // With no cloud left, nothing changes and mCloudCount stays.
    if (!taken) return;
    AnimationWidget* gone = *taken;
    *taken = nullptr;
    gone->RemoveFromParent();
    --mCloudCount;
}
