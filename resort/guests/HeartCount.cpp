/*
 * Implements the heart row model: each change updates mHearts, mSlots and mBlueCount, then tells
 * the view with the indices the new sizes give. Losing a heart puts an empty slot at the front of
 * the slot list, and adding one removes the first slot, so slots move with the end of the row.
 * RecomputeTimer sets the countdown from the last heart's type, and Tick runs it down until the
 * caller loses a heart.
 */
#include "resort/guests/HeartCount.h"

#include <cstddef>

HeartCount::HeartCount(int maximum, int heartTime, int warningThreshold)
    : mMaximum(maximum), mHeartTime(heartTime), mWarningThreshold(warningThreshold) {}

void HeartCount::Init(int initialHearts) {
    for (int i = 0; i < initialHearts; ++i) AddHeart(kNormal);
    while (GetHeartCount() + mSlots < mMaximum) AddSlot(false);
    RecomputeTimer();
}

void HeartCount::CopyFrom(const HeartCount& other) {
    mTimer = other.mTimer;
    mBlueCount = other.mBlueCount;
    mFull = other.mFull;
    mMaximum = other.mMaximum;
    mHeartTime = other.mHeartTime;
    mWarningThreshold = other.mWarningThreshold;
    mRefreshNeeded = other.mRefreshNeeded;
    mForcedWarning = other.mForcedWarning;
    mUpset = other.mUpset;
    // The old row is dropped without telling the view; only the other's hearts and the new slots
    // are announced.
    mHearts.clear();
    mSlots = 0;
    for (int type : other.mHearts) {
        mHearts.push_back(type);
        if (mView) mView->OnHeartAdded(GetHeartCount() - 1, type);
    }
    while (GetHeartCount() + mSlots < mMaximum) AddSlot(false);
    Refresh();
}

void HeartCount::AddSlot(bool atFront) {
    ++mSlots;
    // A slot at the front takes the place a lost heart left; one at the end the next free place.
    const int index = atFront ? GetHeartCount() : GetHeartCount() + mSlots - 1;
    if (mView) mView->OnSlotAdded(atFront, index);
}

void HeartCount::AddHeart(int type) {
    // E.g. row [N,B] plus a normal heart: the blue at index 1 turns normal and a blue is appended,
    // giving [N,N,B] with the blue count still 1.
    if (!mHearts.empty() && mHearts.back() == kBlue && type == kNormal) {
        ConvertHeart(kBlue);
        type = kBlue;
    }
    mRefreshNeeded = false;
    mHearts.push_back(type);
    if (mView) mView->OnHeartAdded(GetHeartCount() - 1, type);
    // The new heart takes the first slot; with no slot left the row grows past the maximum.
    if (mSlots > 0) {
        --mSlots;
        if (mView) mView->OnFirstSlotRemoved();
    }
    if (type == kBlue) ++mBlueCount;
}

void HeartCount::ConvertHeart(int type) {
    for (std::size_t i = 0; i < mHearts.size(); ++i) {
        if (mHearts[i] != type) continue;
        mHearts[i] = kNormal;
        --mBlueCount;
        if (mView) mView->OnHeartConverted(int(i), kNormal);
        return;
    }
}

void HeartCount::ConvertHeartAlt(int type) {
    for (std::size_t i = mHearts.size(); i-- > 0;) {
        if (mHearts[i] != type) continue;
        mHearts[i] = kBlue;
        ++mBlueCount;
        if (mView) mView->OnHeartConverted(int(i), kBlue);
        return;
    }
}

void HeartCount::FillHearts(int type) {
    if (mFull) return;
    // At the maximum the row turns indestructible and keeps its size; the view gets the replaced
    // types.
    if (GetHeartCount() >= mMaximum) {
        mFull = true;
        const std::vector<int> oldTypes = mHearts;
        mHearts.assign(oldTypes.size(), kIndestructible);
        mSlots = 0;
        if (mView) mView->OnBecameFull(oldTypes);
    } else {
        // Below the maximum the last heart is taken out and re-added behind a front slot, then the
        // new heart follows; [N,B] plus normal ends as [N,N,B], and the two conversions below turn
        // the last heart normal and then blue again.
        if (!mHearts.empty()) {
            const int last = mHearts.back();
            mHearts.pop_back();
            if (mView) mView->OnHeartRemoved(GetHeartCount(), false);
            if (last == kBlue) --mBlueCount;
            AddSlot(true);
            AddHeart(last);
            AddHeart(type);
            if (last == kBlue && type == kNormal) {
                ConvertHeart(kBlue);
                ConvertHeartAlt(kNormal);
            }
        } else {
            AddHeart(type);
        }
        Refresh();
    }
    // Runs on both paths, so the timer restarts from the new last heart (full rows get no refresh
    // there).
    RecomputeTimer();
}

// Stops when the count reaches the maximum, so the row is not made full; only a FillHearts call at
// the maximum does that.
void HeartCount::FillToMax() {
    while (!mFull && GetHeartCount() < mMaximum) FillHearts(kNormal);
}

HeartCount::Loss HeartCount::LoseHeart() {
    if (mFull || mHearts.empty()) return Loss::kNone;
    mHearts.pop_back();
    if (mView) mView->OnHeartRemoved(GetHeartCount(), true);
    AddSlot(true);
    // Blue hearts stand at the end of the row, so with any blue the lost heart is blue.
    if (mBlueCount > 0) --mBlueCount;
    return mHearts.empty() ? Loss::kLostLast : Loss::kLost;
}

bool HeartCount::Tick(bool timerEnabled) {
    const bool warningBefore = IsWarningState();
    if (!mFull && !mHearts.empty() && timerEnabled) {
        --mTimer;
        // E.g. timer 1 falls to 0 and returns true at once, with no refresh here; the caller's
        // LoseHeart recomputes the timer and refreshes.
        if (mTimer < 1) return true;
    }
    // Refreshes when asked to, or when the warning state flipped across this tick.
    if (mRefreshNeeded || warningBefore != IsWarningState()) Refresh();
    return false;
}

void HeartCount::RecomputeTimer() {
    // E.g. heart time 100 with a blue last heart gives 200; an empty row keeps the old timer.
    if (!mHearts.empty()) mTimer = mHeartTime * mHearts.back();
    if (!mFull) Refresh();
}

void HeartCount::Refresh() {
    mRefreshNeeded = false;
    if (mView) mView->OnRefresh(IsWarningState());
}

void HeartCount::SetWarningSuppressed(bool forced) {
    if (forced == mForcedWarning) return;
    mForcedWarning = forced;
    Refresh();
}
