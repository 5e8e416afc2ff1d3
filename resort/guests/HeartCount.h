#pragma once
// The counting model of a customer's heart row: normal, blue and indestructible hearts, the
// empty slots beside them, and the timer that runs the last heart down. It knows nothing of
// widgets: every change of the row is told to a View (the HeartMeter's widgets, or a test's
// recorder), in the order the row changes.
//
// Invariants: hearts plus empty slots make the maximum (unless more hearts were given at the
// start); blue hearts stand at the end of the row; once full, the row neither gains nor loses.
#include <cstdint>
#include <vector>

class HeartCount {
public:
    enum HeartType { kNormal = 1, kBlue = 2, kIndestructible = 3 };

    class View {
    public:
        virtual ~View() = default;
        // A heart appended at the end of the row, at index.
        virtual void OnHeartAdded(int /*index*/, int /*type*/) {}
        // The heart at index left the row: lost (it plays its losing animation) or taken out.
        virtual void OnHeartRemoved(int /*index*/, bool /*lost*/) {}
        virtual void OnHeartConverted(int /*index*/, int /*type*/) {}
        // An empty slot at the front or the end of the slot list; index is its place value.
        virtual void OnSlotAdded(bool /*atFront*/, int /*index*/) {}
        virtual void OnFirstSlotRemoved() {}
        // Every heart and slot went; the row is now indestructible hearts, one for each of
        // oldTypes (the type each replaced).
        virtual void OnBecameFull(const std::vector<int>& /*oldTypes*/) {}
        // The last heart shows the warning (fast) beat or the calm one.
        virtual void OnRefresh(bool /*warning*/) {}
    };

    enum class Loss { kNone, kLost, kLostLast };

    // No hearts yet; Init fills the row.
    HeartCount(int maximum, int heartTime, int warningThreshold);
    // Initial normal hearts, then empty slots up to the maximum, then the timer.
    void Init(int initialHearts);
    // A copy of the other's every field; its row is told to this one's view as new hearts and
    // slots, then refreshed.
    void CopyFrom(const HeartCount& other);
    void SetView(View* view) { mView = view; }

    // Behind a blue last heart a normal heart takes the blue place (the first blue turns normal).
    void AddHeart(int type);
    // A heart given by a service, a cloud or an item; a row at its maximum becomes full.
    void FillHearts(int type);
    void FillToMax();
    // The first heart of the type becomes normal / the last heart of the type becomes blue.
    void ConvertHeart(int type);
    void ConvertHeartAlt(int type);
    // The last heart is lost (nothing when full or empty). The timer is not recomputed: the
    // caller tells the customer first, then RecomputeTimer.
    Loss LoseHeart();
    // One tick of the timer (only while timerEnabled, and never when full or empty). True when
    // it ran out: the caller then loses a heart. Otherwise a warning change refreshes.
    bool Tick(bool timerEnabled);
    // timer = heart time x the last heart's type (with a heart), then a refresh unless full.
    void RecomputeTimer();
    void Refresh();
    // The forced warning (the customer is scared); refreshes when it changed.
    void SetWarningSuppressed(bool forced);
    void SetUpset(bool upset) { mUpset = upset; }
    // The last heart finished setting up: the next tick refreshes.
    void SetRefreshNeeded() { mRefreshNeeded = true; }

    // Fewer than 2 hearts, or upset.
    bool IsWarning() const { return GetHeartCount() < 2 || mUpset; }
    // The fast beat: a warning, the timer under the threshold or the forced warning.
    bool IsWarningState() const { return IsWarning() || mTimer < mWarningThreshold || mForcedWarning; }
    // Not calm: the timer under the threshold, fewer than 2 hearts, or upset.
    bool IsCalm() const { return !(mTimer < mWarningThreshold || GetHeartCount() < 2 || mUpset); }

    int GetHeartCount() const { return int(mHearts.size()); }
    int GetSlotCount() const { return mSlots; }
    const std::vector<int>& GetHearts() const { return mHearts; }
    int GetBlueCount() const { return mBlueCount; }
    int GetTimer() const { return mTimer; }
    int GetMaximum() const { return mMaximum; }
    int GetHeartTime() const { return mHeartTime; }
    int GetWarningThreshold() const { return mWarningThreshold; }
    bool IsFull() const { return mFull; }
    bool IsUpset() const { return mUpset; }
    bool IsForcedWarning() const { return mForcedWarning; }
    bool IsRefreshNeeded() const { return mRefreshNeeded; }
    // No heart in the row and not full.
    bool ShowsNoHearts() const { return mHearts.empty() && !mFull; }

private:
    void AddSlot(bool atFront);

    View* mView = nullptr;
    std::vector<int> mHearts;  // types, first heart first
    int mSlots = 0;
    int mTimer = -1;
    int mBlueCount = 0;
    bool mFull = false;
    int mMaximum;
    int mHeartTime;
    int mWarningThreshold;
    bool mRefreshNeeded = false;
    bool mForcedWarning = false;
    bool mUpset = false;
};
