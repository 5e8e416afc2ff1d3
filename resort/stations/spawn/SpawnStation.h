#pragma once
// The line where new customers enter: its spots are the line, cut to the level's max-guests at
// level start; a new customer is pushed in at the front while the line has room and has rested
// (while a guest of it is in hand and a while after, and a while after the pointer comes onto one).
// A guest carried back to the line is taken anywhere on it: to the free place under the pointer,
// else to its first free place.
#include "resort/stations/Station.h"

class SpawnStation : public Station {
public:
    explicit SpawnStation(const StationDescription& description) : Station(description) {}

    // Its places are line places (SpawnLineSpot).
    StationSpot* MakeSpot(const SpotDescription& description) override;
    // Counts down the line's rest: full while a guest of the line is pressed or dragged (or about
    // to be), started again when the pointer comes onto one of its guests, then running out even
    // while the pointer stays.
    void Update() override;
    // A newcomer may be pushed in: the line has room (HasRoom) and has rested, so that no guest
    // moves under the pointer of a player about to take one from it.
    bool TakesNewcomer() const { return HasRoom() && mRestTicks == 0; }
    // The first place without an occupant, in line order; null when the line is full.
    StationSpot* FirstFreeSpot() const;
    // The screen point lies on the line as it shows: its places and a margin around them, the
    // guests standing in it (with their wishes and hearts) and its pictures (the welcome sign).
    bool ShowsLineAt(float screenX, float screenY) const;
    // The screen point takes a guest carried to the line: on the line as it shows, or within
    // kDropMargin of its places. One rule in every resort, whoever stands in the line: a drop
    // beside the line (by its scenery, short of its sign) is not refused for lack of a guest there.
    bool TakesDropAt(float screenX, float screenY) const;

    // How far around its places the line shows itself to the pointer (presses, hovers).
    static constexpr int kNearLine = 20;
    // How far around its places a drop still counts as on the line: about a guest's width.
    static constexpr int kDropMargin = 60;
    // Ticks the line rests after a guest of it was let go, or after the pointer came onto its
    // guests: time for the player to reach the next guest.
    static constexpr int kRestTicks = 100;

private:
    // Within margin of the places' band.
    bool NearPlaces(float screenX, float screenY, float margin) const;

    int mRestTicks = 0;
    bool mPointedAt = false;  // the pointer was on a guest of the line in the last tick
};
